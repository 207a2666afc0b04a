/*
 * Checks that a second SingletonHub takes its whole object away while the first stays the
 * instance, and that destroying the instance frees the place for a new one.
 */
#include <gtest/gtest.h>

#include "app/singleton_hub.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace prism {
namespace {

TEST(SingletonHub, ADuplicateDestroysItsWholeObject) {
    Engine engine;
    auto& first = GameObject::Create("Hub").AddComponent<SingletonHub>();
    auto& duplicate = GameObject::Create("Hub2");
    GameObject::Create("Child", &duplicate);
    duplicate.AddComponent<SingletonHub>();
    // The lookups wait for a frame, so the removal may be finished within it and need not happen
    // inside AddComponent.
    engine.Frame(0.02f);

    Scene& scene = *SceneManager::GetActiveScene();
    EXPECT_EQ(scene.Find("Hub2"), nullptr);
    EXPECT_EQ(SingletonHub::Instance(), &first);
    ASSERT_NE(scene.Find("Hub"), nullptr);
}

TEST(SingletonHub, DestroyingTheInstanceClearsIt) {
    Engine engine;
    auto& hub = GameObject::Create("Hub").AddComponent<SingletonHub>();
    Destroy(hub.gameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(SingletonHub::Instance(), nullptr);
    auto& next = GameObject::Create("Hub").AddComponent<SingletonHub>();
    EXPECT_EQ(SingletonHub::Instance(), &next);
}

}  // namespace
}  // namespace prism
