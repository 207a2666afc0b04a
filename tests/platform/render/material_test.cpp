/*
 * Checks materials from three sides: properties stored under a name, the private copy a mesh
 * renderer makes of a shared material, and sky colours read back out of a material. The tests that
 * create game objects build an Engine first, while the others work on bare materials. The sky
 * tests reach a material through the active RenderSettings component, so a property set by one
 * route must be seen by the other.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sky_material.hpp"

namespace prism {
namespace {

TEST(Material, NamedPropertiesAndMainColour) {
    Material m("Road", Color(1, 0, 0));
    // Reading a property that was never set gives zero or the clear colour instead of failing, so
    // HasProperty is what tells an unset value from a stored zero.
    EXPECT_FALSE(m.HasProperty("_Rotation"));
    EXPECT_EQ(m.GetFloat("_Rotation"), 0.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color::clear());
    m.SetFloat("_Rotation", 12.5f);
    m.SetFloat("_Rotation", 40);
    m.SetColor("_Tint", Color(0, 1, 0));
    EXPECT_TRUE(m.HasProperty("_Rotation"));
    EXPECT_EQ(m.GetFloat("_Rotation"), 40.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color(0, 1, 0));
    // "_Color" is the main colour, whichever way it is reached.
    EXPECT_TRUE(m.HasProperty(Material::COLOR));
    m.SetColor(Material::COLOR, Color(0, 0, 1));
    EXPECT_EQ(m.color(), Color(0, 0, 1));
    m.SetColor(Color(1, 1, 0));
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 1, 0));
}

TEST(Material, RendererInstanceIsCopiedOnceAndLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Lane", Color(1, 0, 0));
    auto& a = GameObject::Create("A").AddComponent<MeshRenderer>(shared);
    auto& b = GameObject::Create("B").AddComponent<MeshRenderer>(shared);
    // Looking at sharedMaterial() makes no copy. Only the material() call further down does, so
    // code that just reads should not go through material().
    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_FALSE(a.hasMaterialInstance());

    Material& instance = a.material();
    EXPECT_TRUE(a.hasMaterialInstance());
    EXPECT_NE(&instance, shared.get());
    EXPECT_EQ(instance.name, "Lane (Instance)");
    EXPECT_EQ(instance.color(), Color(1, 0, 0));
    instance.SetColor(Color(0, 0, 1));
    EXPECT_EQ(&a.material(), &instance) << "the instance is made once";
    EXPECT_EQ(a.sharedMaterial().get(), &instance) << "the renderer draws with its instance";
    EXPECT_EQ(shared->color(), Color(1, 0, 0));
    EXPECT_EQ(b.sharedMaterial()->color(), Color(1, 0, 0));

    // Assigning a shared material again drops the instance; the next
    // material() call copies the new one.
    auto other = std::make_shared<Material>("Other", Color(0, 1, 0));
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.hasMaterialInstance());
    EXPECT_EQ(a.sharedMaterial(), other);
    EXPECT_EQ(a.material().color(), Color(0, 1, 0));
    // The material() call one line up made a new copy, so sharedMaterial() now returns that copy
    // and no longer equals the one assigned.
    EXPECT_NE(a.sharedMaterial(), other);
}

TEST(Material, InstanceWithoutASharedMaterialIsADefaultOne) {
    Engine engine;
    auto& r = GameObject::Create("R").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // With nothing to copy, material() makes a white material and keeps it on the renderer, which
    // is why sharedMaterial() is no longer null afterwards.
    EXPECT_EQ(r.material().color(), Color::white());
    EXPECT_NE(r.sharedMaterial(), nullptr);
}

TEST(SkyMaterial, RotationPropertyIsReachedThroughTheActiveSettings) {
    Engine engine;
    EXPECT_EQ(RenderSettings::ActiveSkybox(), nullptr) << "no settings, no sky";
    auto& settingsObject = GameObject::Create("Environment");
    auto& settings = settingsObject.AddComponent<RenderSettings>();
    EXPECT_EQ(RenderSettings::Active(), &settings);
    EXPECT_EQ(RenderSettings::ActiveSkybox(), nullptr) << "settings without a sky";
    settings.skybox = SkyMaterial::Create(Color(0, 0, 1), Color(1, 1, 1), Color(0.2f, 0.2f, 0.2f));
    ASSERT_EQ(RenderSettings::ActiveSkybox(), settings.skybox.get());
    EXPECT_TRUE(settings.skybox->HasProperty(SkyMaterial::ROTATION));
    RenderSettings::ActiveSkybox()->SetFloat("_Rotation", 33);
    EXPECT_EQ(settings.skybox->GetFloat(SkyMaterial::ROTATION), 33.0f);

    // The settings belong to their scene object: gone with it.
    Destroy(settingsObject);
    // A whole frame runs before the check, so the test does not demand that Destroy take effect at
    // once.
    engine.Frame(0.02f);
    EXPECT_EQ(RenderSettings::Active(), nullptr);
}

TEST(SkyMaterial, MissingGradientColoursFallBackToTheMainColour) {
    Material plain("Plain", Color(0.3f, 0.4f, 0.5f));
    // The plain material has only its main colour, so all three gradient colours come out as (0.3,
    // 0.4, 0.5), while the glow falls back to zero alpha.
    auto c = SkyMaterial::Read(plain);
    EXPECT_EQ(c.top, plain.color());
    EXPECT_EQ(c.horizon, plain.color());
    EXPECT_EQ(c.bottom, plain.color());
    EXPECT_EQ(c.glow.a, 0.0f) << "no glow";
    auto sky = SkyMaterial::Create(Color(0, 0, 1), Color(1, 1, 1), Color(0, 0, 0), Color(1, 0, 0, 0.5f));
    c = SkyMaterial::Read(*sky);
    EXPECT_EQ(c.top, Color(0, 0, 1));
    EXPECT_EQ(c.glow, Color(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace prism
