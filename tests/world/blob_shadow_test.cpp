/*
 * Checks a flat disc that lies on the ground under a caster, shrinks as the caster rises and
 * disappears where there is no ground below. The fixture builds two slabs and hangs the disc under
 * the caster. Each test then moves the caster or a slab, runs a frame and reads the disc's height,
 * width and visibility. The frame is needed because the disc is placed anew during it, from the
 * ground as it then stands.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "player/player_controller.hpp"
#include "world/blob_shadow.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

// Two ground slabs with a gap between them, their tops at y 0 and 1.
class BlobShadowTest : public ::testing::Test {
protected:
    BlobShadowTest() {
        // Spans z 0 to 10 with its top at -0.5 + 0.5 = 0. The second slab spans z 20 to 30 with
        // its top at 1, which leaves the gap from 10 to 20.
        first = &Slab({0, -0.5f, 5}, {4, 1, 10});
        Slab({0, 0.5f, 25}, {4, 1, 10});
        caster.transform().SetPosition({0, 0.5f, 5});
        GameObject& disc = GameObject::Create("Shadow", &caster);
        disc.AddComponent<MeshFilter>(PrimitiveMeshes::Coin());
        renderer = &disc.AddComponent<MeshRenderer>(std::make_shared<Material>("Shadow", Color(0, 0, 0, 0.4f)));
        shadow = &disc.AddComponent<BlobShadow>();
        shadow->size = 2;
    }
    GameObject& Slab(Vec3 centre, Vec3 size) {
        GameObject& slab = GameObject::Create("Slab");
        slab.tag = PlayerController::GROUND_TAG;
        slab.transform().SetPosition(centre);
        slab.AddComponent<BoxCollider>().size = size;
        return slab;
    }
    Vec3 At() const { return shadow->transform().position(); }
    // Taken in world space, as the disc is a child of the caster and a local scale would leave out
    // its parent's.
    float Diameter() const { return shadow->transform().lossyScale().x; }

    WorldScene scene;
    GameObject& caster = GameObject::Create("Caster");
    GameObject* first = nullptr;
    MeshRenderer* renderer = nullptr;
    BlobShadow* shadow = nullptr;
};

TEST_F(BlobShadowTest, LiesOnTheGroundBelowAndShrinksAsTheCasterRises) {
    scene.Frames(1);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NEAR(At().y, BlobShadow::LIFT, 1e-4f);
    // The caster is 0.5 above the ground, so the full size of 2 loses the share 0.5 / fadeHeight.
    EXPECT_NEAR(Diameter(), 2 * (1 - 0.5f / shadow->fadeHeight), 1e-3f);

    caster.transform().SetPosition({0, 5, 5});
    scene.Frames(1);
    EXPECT_NEAR(At().y, BlobShadow::LIFT, 1e-4f) << "still on the ground";
    EXPECT_LT(Diameter(), 2 * 0.5f);
    // Far beyond the height at which the formula would reach nothing, so the minimum share takes
    // over.
    caster.transform().SetPosition({0, 100, 5});
    scene.Frames(1);
    EXPECT_NEAR(Diameter(), 2 * BlobShadow::MIN_SHARE, 1e-3f) << "never smaller than its minimum";
}

TEST_F(BlobShadowTest, FollowsTheHigherGroundAndVanishesOverAGap) {
    caster.transform().SetPosition({0, 1.2f, 25});
    scene.Frames(1);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NEAR(At().y, 1 + BlobShadow::LIFT, 1e-4f);

    // Halfway along the gap, 5 units from either slab.
    caster.transform().SetPosition({0, 1.2f, 15});
    scene.Frames(1);
    EXPECT_FALSE(renderer->enabled()) << "no ground under the gap";

    // Ground above the caster (the piece ahead of a step) is not its ground.
    caster.transform().SetPosition({1, 0.2f, 25});
    // At y 0.2 the caster is inside the second slab, whose top at 1 is above it, and there is no
    // other ground beneath.
    scene.Frames(1);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(BlobShadowTest, MeetsTheRoadAsItStandsInEachFrame) {
    // Road pieces are recycled ahead between frames: last frame's ground must not linger.
    scene.Frames(1);
    ASSERT_TRUE(renderer->enabled());
    // Moves the slab to z 40 to 50, away from the caster at z 5.
    first->transform().SetPosition({0, -0.5f, 45});
    scene.Frames(1);
    EXPECT_FALSE(renderer->enabled()) << "the piece under the caster has gone";
    // Back under the caster, with its top now at -0.2 + 0.5 = 0.3, still below the caster at 0.5.
    first->transform().SetPosition({0, -0.2f, 5});
    scene.Frames(1);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NEAR(At().y, 0.3f + BlobShadow::LIFT, 1e-4f) << "on the piece where it now lies";
    // The slab keeps its place and is merely inactive, so position alone does not make it ground.
    first->SetActive(false);
    scene.Frames(1);
    EXPECT_FALSE(renderer->enabled()) << "a piece put back in its pool is no ground";
}

}  // namespace
}  // namespace prism::test
