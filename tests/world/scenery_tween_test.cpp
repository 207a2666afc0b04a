/*
 * Checks three components that drive tweens: Floater gliding between two places,
 * PointArrayMovement running round a list of local points, and SetItemTransparency fading
 * renderers. Scene structs place the objects, and tests run counted frames of 0.02 s and look for
 * exact end positions or colours. The counts include one frame beyond a tween's length, so 1 s is
 * given 51 frames and not 50. Several tests also make sure that no old tween goes on acting after
 * a component is destroyed or a fade replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/tween_system.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/floater.hpp"
#include "world/point_array_movement.hpp"
#include "world/set_item_transparency.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

struct FloaterScene : WorldScene {
    GameObject& object = GameObject::Create("Buoy");
    Floater* floater = nullptr;
    // The object floats between (1, 0, 5) and (1, 2, 5). The values are set here because the first
    // leg starts in the first frame.
    FloaterScene(float duration) {
        object.transform().SetPosition({1, 0, 5});
        floater = &object.AddComponent<Floater>();
        floater->endPositionOffset = {0, 2, 0};
        floater->duration = duration;
    }
    float Y() const { return object.transform().position().y; }
};

TEST(Floater, GlidesToTheOffsetAndBackOneLegPerDuration) {
    FloaterScene s(1);
    s.Frames(26);  // half a leg, eased: past half way
    EXPECT_GT(s.Y(), 1);
    EXPECT_LT(s.Y(), 2);
    s.Frames(25);  // the leg started in the first frame's tween pass
    EXPECT_EQ(s.object.transform().position(), (Vec3{1, 2, 5}));
    s.Frames(51);
    EXPECT_EQ(s.object.transform().position(), (Vec3{1, 0, 5}));
    s.Frames(51);
    EXPECT_EQ(s.object.transform().position(), (Vec3{1, 2, 5}));
}

TEST(Floater, WithoutADurationStaysPut) {
    FloaterScene s(0);
    s.Frames(100);
    EXPECT_EQ(s.object.transform().position(), (Vec3{1, 0, 5}));
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

TEST(Floater, EnabledAgainFloatsAroundWhereItThenStands) {
    FloaterScene s(0.5f);
    s.Frames(26);  // first leg done: at the top, next leg heads for the start
    s.floater->SetEnabled(false);
    s.object.transform().SetPosition({4, 4, 4});
    // Enabling takes the current place (4, 4, 4) as the new start but keeps the direction of the
    // interrupted cycle. The pending leg is the one back to the start, so it spends 26 frames
    // standing still, and the next 26 lead up to (4, 6, 4).
    s.floater->SetEnabled(true);
    s.Frames(2);
    EXPECT_EQ(s.object.transform().position(), (Vec3{4, 4, 4})) << "the leg back to the start goes nowhere";
    s.Frames(50);
    EXPECT_EQ(s.object.transform().position(), (Vec3{4, 6, 4}));
}

TEST(Floater, DestroyedMidLegLeavesTheObjectWhereItIs) {
    FloaterScene s(1);
    s.Frames(10);
    Destroy(*s.floater);
    s.Frames(1);
    // Read after a frame, so that the destruction has taken effect. A tween left running would
    // carry the object on during the next 100 frames.
    const Vec3 where = s.object.transform().position();
    s.Frames(100);
    EXPECT_EQ(s.object.transform().position(), where);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

// The parent stands at x 100, so local and world positions differ, and the car starts away from
// all four points, so no visit is recorded before it has moved. Four points and a duration of 2
// give 0.5 s per leg.
struct PointsScene : WorldScene {
    GameObject& parent = GameObject::Create("Track");
    GameObject& object = GameObject::Create("Car", &parent);
    PointArrayMovement& movement = object.AddComponent<PointArrayMovement>();
    PointsScene() {
        parent.transform().SetPosition({100, 0, 0});
        object.transform().localPosition = {9, 9, 9};
        movement.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
        movement.duration = 2;
    }
    // Every point the object stands exactly on, in order, with the time it got there.
    std::vector<std::pair<int, float>> Visits(int frames) {
        // Records a point when the car is exactly on it and drops repeats of the last one, so
        // waiting at a corner counts once. Times run from this call, with its first frame at 0.02
        // s.
        std::vector<std::pair<int, float>> visits;
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            for (int p = 0; p < int(movement.points.size()); ++p)
                if (object.transform().localPosition == movement.points[std::size_t(p)] &&
                    (visits.empty() || visits.back().first != p))
                    visits.push_back({p, float(f) * FRAME});
        }
        return visits;
    }
};

TEST(PointArrayMovement, JumpsToTheFirstPointThenLoopsAtAQuarterOfTheDurationPerLeg) {
    PointsScene s;
    // The fifth visit is due at 4 * 0.52 = 2.08 s, which is frame 104, so 110 frames are enough to
    // see the loop close.
    const auto visits = s.Visits(110);
    const int expected[] = {0, 1, 2, 3, 0};
    ASSERT_GE(visits.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(visits[i].first, expected[i]) << "visit " << i;
        // Each leg waits one frame for the next update to start it.
        const float arrival = i == 0 ? FRAME : float(i) * (0.5f + FRAME);
        EXPECT_NEAR(visits[i].second, arrival, 1e-3) << "visit " << i;
    }
    EXPECT_NEAR(s.object.transform().position().x, 100 + s.object.transform().localPosition.x, 1e-4)
        << "the points are local positions";
}

TEST(PointArrayMovement, WithoutResetFirstMovesToTheFirstPoint) {
    PointsScene s;
    s.movement.resetPositionOnStart = false;
    const auto visits = s.Visits(60);
    ASSERT_GE(visits.size(), 2u);
    EXPECT_EQ(visits[0].first, 0);
    // Without the jump, the way from (9, 9, 9) to the first point is a leg of the usual 0.5 s plus
    // the starting frame.
    EXPECT_NEAR(visits[0].second, 0.5f + FRAME, 1e-3);
    EXPECT_EQ(visits[1].first, 1);
}

TEST(PointArrayMovement, AnEmptyOrShrunkListIsHandled) {
    PointsScene s;
    s.movement.points.clear();
    s.Frames(10);
    EXPECT_EQ(s.object.transform().localPosition, (Vec3{9, 9, 9}));

    s.movement.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    s.Frames(60);  // on the way to point 3
    // Point 3 no longer exists, so the next target must come from the shorter list. A single point
    // gets the whole duration of 2 s, about 100 frames, which fits into the 150 together with the
    // rest of the current leg.
    s.movement.points.resize(1);
    s.Frames(150);  // the rest of that leg, then one whole-loop leg to the only point
    EXPECT_EQ(s.object.transform().localPosition, (Vec3{0, 0, 0}));
}

// A root with a renderer and an inactive child with another; both share one
// material with an object outside, which the fade must leave alone.
struct FadeScene : WorldScene {
    std::shared_ptr<Material> shared = std::make_shared<Material>("Shared", Color(0.2f, 0.4f, 0.6f, 1));
    GameObject& root = GameObject::Create("Item");
    GameObject& hidden = GameObject::Create("Hidden", &root);
    GameObject& outside = GameObject::Create("Outside");
    MeshRenderer& rootRenderer = root.AddComponent<MeshRenderer>(shared);
    MeshRenderer& hiddenRenderer = hidden.AddComponent<MeshRenderer>(shared);
    MeshRenderer& outsideRenderer = outside.AddComponent<MeshRenderer>(shared);
    SetItemTransparency& fade = root.AddComponent<SetItemTransparency>();
    FadeScene() { hidden.SetActive(false); }
};

TEST(SetItemTransparency, FadesTheAlphaOfEveryRendererBelowInItsOwnMaterial) {
    FadeScene s;
    Tween tween = s.fade.DoTransparency(0.25f, 1);
    EXPECT_TRUE(tween.IsActive());
    s.Frames(51);
    EXPECT_FALSE(tween.IsActive());
    for (MeshRenderer* r : {&s.rootRenderer, &s.hiddenRenderer})
        EXPECT_EQ(r->sharedMaterial()->color(), Color(0.2f, 0.4f, 0.6f, 0.25f)) << r->gameObject().name;
    // The fade works on copies: the shared material keeps alpha 1, and the outside object has not
    // been given a copy of its own.
    EXPECT_EQ(s.shared->color(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FALSE(s.outsideRenderer.hasMaterialInstance());
}

TEST(SetItemTransparency, ANewFadeKillsTheRunningOneWithoutCompletingIt) {
    FadeScene s;
    Tween first = s.fade.DoTransparency(0, 1);
    s.Frames(10);
    const float alphaBefore = s.rootRenderer.material().color().a;
    Tween second = s.fade.DoTransparency(1, 0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(s.rootRenderer.material().color().a, alphaBefore) << "not jumped to the end";
    s.Frames(26);
    EXPECT_FALSE(second.IsActive());
    // Past the end of the first fade: had any of its tweens lived on, it would land on 0.
    s.Frames(50);
    EXPECT_EQ(s.rootRenderer.material().color().a, 1);
    EXPECT_EQ(s.hiddenRenderer.material().color().a, 1);
}

TEST(SetItemTransparency, WithoutRenderersReturnsNoTween) {
    WorldScene s;
    auto& fade = GameObject::Create("Bare").AddComponent<SetItemTransparency>();
    EXPECT_FALSE(fade.DoTransparency(0.5f, 1).IsActive());
}

}  // namespace
}  // namespace prism::test
