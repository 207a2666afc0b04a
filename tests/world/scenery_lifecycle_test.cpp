/*
 * Covers three small scene helpers: a holder of preloaded templates that survives scene changes, a
 * component that activates listed objects when its object is created, and one that destroys its
 * own object. Tests build templates or objects under a fresh Engine and run frames where an effect
 * is deferred.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/scene_manager.hpp"
#include "world/auto_active_on_create.hpp"
#include "world/destroy_on_create.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {
namespace {

constexpr float FRAME = 0.02f;

TEST(PreloadedTemplates, TheFirstHolderLivesAcrossScenesAndALaterOneLosesOnlyItsComponent) {
    Engine engine;
    SceneManager::Register("Empty", [](Scene&) {});
    auto panel = MakeTemplate("Panel", [](GameObject&) {});
    GameObject& firstObject = GameObject::Create("Preloads");
    auto& first = firstObject.AddComponent<PreloadedTemplates>();
    first.diamondCDPanel = panel;
    EXPECT_EQ(PreloadedTemplates::Instance(), &first);

    GameObject& secondObject = GameObject::Create("MorePreloads");
    secondObject.AddComponent<PreloadedTemplates>();
    // A Ref turns false once its object is destroyed, so it can still be tested after the scene
    // change, when a raw pointer would dangle.
    Ref<GameObject> second = &secondObject;
    engine.Frame(FRAME);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetComponent<PreloadedTemplates>(), nullptr);
    EXPECT_EQ(PreloadedTemplates::Instance(), &first);

    SceneManager::LoadScene("Empty");
    // The frames let the load take effect: the old scene's objects go, while the first holder
    // keeps both its object and its panel reference.
    engine.RunFrames(2, FRAME);
    EXPECT_FALSE(second) << "the loser's object stayed in the old scene";
    ASSERT_EQ(PreloadedTemplates::Instance(), &first);
    EXPECT_EQ(PreloadedTemplates::Instance()->diamondCDPanel, panel);
}

TEST(AutoActiveOnCreate, ActivatesTheListedObjectsOfANewInstance) {
    Engine engine;
    auto tmpl = MakeTemplate("Prop", [](GameObject& o) {
        GameObject& a = GameObject::Create("A", &o);
        GameObject& b = GameObject::Create("B", &o);
        GameObject& untouched = GameObject::Create("C", &o);
        for (GameObject* child : {&a, &b, &untouched}) child->SetActive(false);
        auto& activator = o.AddComponent<AutoActiveOnCreate>();
        // The null in the middle must be skipped without ending the walk, so b after it is still
        // activated. C is left out to show that unlisted children stay inactive.
        activator.objectsToActivate = {&a, nullptr, &b};
    });
    GameObject& prop = Instantiate(*tmpl);
    EXPECT_TRUE(prop.Find("A")->activeSelf());
    EXPECT_TRUE(prop.Find("B")->activeSelf());
    EXPECT_FALSE(prop.Find("C")->activeSelf());

    GameObject::Create("Empty").AddComponent<AutoActiveOnCreate>();  // an empty list does nothing
}

TEST(DestroyOnCreate, RemovesItsObjectByTheEndOfTheFrame) {
    Engine engine;
    auto tmpl = MakeTemplate("Marker", [](GameObject& o) {
        GameObject::Create("Child", &o);
        o.AddComponent<DestroyOnCreate>();
    });
    Ref<GameObject> marker = &Instantiate(*tmpl);
    Ref<GameObject> child = marker->Find("Child");
    engine.Frame(FRAME);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(child);
}

}  // namespace
}  // namespace prism
