#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "player/camera_follow.hpp"

namespace prism {
namespace {

constexpr float DT = 0.02f;  // one physics step per frame

class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollowTest() { camera.transform().localPosition = {0, 4, -6}; }
    // The share of the camera's gap to its desired place closed in one step
    // after the target jumps 10 units along x.
    float ShareClosedInOneStep() {
        const float before = camera.transform().position().x;
        target.transform().localPosition.x += 10;
        const float gap = target.transform().position().x - before;
        engine.Frame(DT);
        return (camera.transform().position().x - before) / gap;
    }

    Engine engine;
    GameObject& target = GameObject::Create("Player");
    GameObject& camera = GameObject::Create("Camera");
    CameraFollow& follow = camera.AddComponent<CameraFollow>();
};

TEST_F(CameraFollowTest, WithoutATargetNothingMoves) {
    engine.RunFrames(5, DT);
    EXPECT_EQ(camera.transform().position(), Vec3(0, 4, -6));
    EXPECT_EQ(follow.smoothing, 30);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);

    // A target that is destroyed reads null again: the camera stays put.
    follow.StartFollow(target.transform());
    Destroy(target);
    engine.RunFrames(3, DT);
    EXPECT_EQ(camera.transform().position(), Vec3(0, 4, -6));
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

TEST_F(CameraFollowTest, KeepsTheOffsetItHadWhenFollowingStarted) {
    target.transform().localPosition = {1, 0, 2};
    follow.StartFollow(target.transform());
    engine.RunFrames(3, DT);
    EXPECT_EQ(camera.transform().position(), Vec3(0, 4, -6)) << "a still target leaves the camera where it is";
    target.transform().localPosition = {1, 0, 102};
    engine.RunFrames(100, DT);
    const Vec3 p = camera.transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 4, 1e-3);
    EXPECT_NEAR(p.z, 94, 1e-3);
}

TEST_F(CameraFollowTest, ClosesSixtyPercentPerStepAtFullSmoothing) {
    follow.StartFollow(target.transform());
    EXPECT_NEAR(ShareClosedInOneStep(), 0.6f, 1e-5);
    EXPECT_NEAR(ShareClosedInOneStep(), 0.6f, 1e-5);
}

TEST_F(CameraFollowTest, TrailsAfterATakeOffAndTightensAgain) {
    follow.StartFollow(target.transform());
    follow.smoothing = 1;  // as the player sets it at a take-off
    // The rate first climbs 0.6 % of the way back to 30, then the step closes
    // that rate times the step length: about 2 % of the gap.
    const float firstRate = 1 + (30 - 1) * 0.3f * DT;
    EXPECT_NEAR(ShareClosedInOneStep(), firstRate * DT, 1e-5);
    EXPECT_NEAR(follow.smoothing, firstRate, 1e-5);
    engine.RunFrames(99, DT);
    // The remaining difference shrinks by 0.6 % per step.
    EXPECT_NEAR(follow.smoothing, 30 - 29 * std::pow(1 - 0.3f * DT, 100.0f), 1e-3);
    EXPECT_LT(follow.smoothing, 30);
}

TEST_F(CameraFollowTest, ALongStepSnapsOntoTheTarget) {
    follow.StartFollow(target.transform());
    target.transform().localPosition.x = 10;
    engine.Frame(0.1f);  // five steps: each closes 60 %
    EXPECT_NEAR(camera.transform().position().x, 10 * (1 - std::pow(0.4f, 5.0f)), 1e-3);
    follow.smoothing = 100;  // rate x step above 1 snaps instead of overshooting
    follow.targetSmooth = 100;
    target.transform().localPosition.x = 20;
    engine.Frame(DT);
    EXPECT_FLOAT_EQ(camera.transform().position().x, 20);
}

}  // namespace
}  // namespace prism
