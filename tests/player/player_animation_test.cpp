// The clips the player's animation triggers play: every trigger has one, a
// flip turns the body over and back, a lean goes back to running, and the
// explosion (triggered again at every step of death) plays through.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "platform/core/math.hpp"
#include "player_fixture.hpp"

namespace prism::test {
namespace {

// Degrees between the part's up and the world's.
float Tilt(const GameObject& part) {
    const Vec3 up = part.transform().rotation() * Vec3::up();
    return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * RAD2DEG;
}

class PlayerAnimation : public PlayerTest {
protected:
    GameObject& Main() const { return *playerObject.Find("Main"); }
};

TEST_F(PlayerAnimation, EveryTriggerThePlayerSetsHasAClip) {
    Ground(-10, 60);
    RunUntilRunning();
    for (InputData step : {RIGHT, NOTHING, LEFT, JUMP, JUMP, RIGHT, LEFT}) {
        Step(step);
        Frames(10);
    }
    RunUntil([this] { return player.State() == State::Running; });
    RunUntil([this] { return CountTrigger("Fall") > 0; });  // off the end of the ground
    player.PlayerDead();
    Frame();
    const std::vector<std::string> names = Triggers();
    const std::set<std::string> set(names.begin(), names.end());
    EXPECT_THAT(set, testing::IsSupersetOf({"Land", "Jump", "Fly", "Fall", "RunningRotateLeft", "RunningRotateRight",
                                            "JumpingRotateLeft", "JumpingRotateRight", "Explosion"}));
    for (const std::string& name : set) EXPECT_TRUE(animator.Play(name)) << name << " has no clip";
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0) << "every clip finds the parts it moves";
}

TEST_F(PlayerAnimation, AnAirJumpFlipsTheBodyOverAboutItsMiddle) {
    StartRunning();
    Step(JUMP);
    Frames(5);
    Step(JUMP);
    ASSERT_EQ(animator.currentClip(), "Fly");
    const GameObject& body = *playerObject.Find("Main/Body");
    float most = 0, drift = 0;
    for (int i = 0; i < 25; ++i) {
        Frame();
        most = std::max(most, Tilt(Main()));
        const Vec3 offset = body.transform().position() - playerObject.transform().position();
        drift = std::max(drift, (offset - Vec3{0, 0.55f, 0}).Length());
    }
    EXPECT_GT(most, 170) << "upside down half way";
    // Turning about the figure's middle moves the body's own middle by 0.5 at
    // most; turning about the feet would swing it 1.1 away.
    EXPECT_LT(drift, 0.55f);
    EXPECT_LT(Tilt(Main()), 1) << "upright again";
}

TEST_F(PlayerAnimation, ALaneChangeLeansAndGoesBackToRunning) {
    StartRunning();
    Frames(10);
    EXPECT_EQ(animator.currentClip(), "Run");
    Step(RIGHT);
    float lean = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        lean = std::max(lean, (Main().transform().rotation() * Vec3::up()).x);
    }
    EXPECT_GT(lean, 0.2f) << "leant towards the new lane";
    EXPECT_EQ(animator.currentClip(), "Run");
    EXPECT_LT(std::abs((Main().transform().rotation() * Vec3::up()).x), 0.01f);

    // Running bobs the body.
    float low = 1, high = -1;
    for (int i = 0; i < 30; ++i) {
        Frame();
        low = std::min(low, Main().transform().localPosition.y);
        high = std::max(high, Main().transform().localPosition.y);
    }
    EXPECT_GT(high - low, 0.05f);
}

TEST_F(PlayerAnimation, DeathBurstsThePlayerApartAndItsPartsVanish) {
    StartRunning();
    player.PlayerDead();
    const GameObject& head = *playerObject.Find("Main/Head");
    const Vec3 start = head.transform().localPosition;
    Frames(30);
    EXPECT_GT(CountTrigger("Explosion"), 20) << "set again at every step of death";
    EXPECT_GT((head.transform().localPosition - start).Length(), 1) << "the head flew off";
    Frames(50);
    for (const char* part : {"Main/Body", "Main/Head", "Main/Head/Cap"})
        EXPECT_LT(playerObject.Find(part)->transform().lossyScale().Length(), 1e-3) << part << " is gone";
}

}  // namespace
}  // namespace prism::test
