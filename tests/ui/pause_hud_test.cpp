// The pause screen as the main game builds it, pressed as a player taps it.
#include <gtest/gtest.h>

#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "run_screen_fixture.hpp"

namespace prism::test {
namespace {
using Press = UIEventSystem::PressResult;

class PauseTest : public RunScreenTest {
protected:
    // Brings the game to the point where the pause screen is shown. Tests about the moment before
    // that call Frame() alone and act before the player is ready.
    void StartRunning() {
        Frame();
        RunUntilRunning();
    }
    // Goes through the event system as a tap does, so a button that is not active answers Inactive
    // instead of running its handlers. The child must exist under the pause screen and carry a
    // Button, as both results are used unchecked.
    Press Click(const char* child) {
        Button* button = pauseHud.gameObject().Find(child)->GetComponent<Button>();
        return UIEventSystem::Current().PressButton(*button);
    }
    bool Shown() const { return pauseHud.gameObject().activeInHierarchy(); }
    // Which of the three buttons are active: pause, resume, home.
    std::array<bool, 3> Buttons() const {
        return {Active("PauseHUD/Pause"), Active("PauseHUD/Resume"), Active("PauseHUD/Home")};
    }
    static constexpr std::array<bool, 3> RUNNING{true, false, false};
    static constexpr std::array<bool, 3> PAUSED{false, true, true};
};

TEST_F(PauseTest, HiddenUntilThePlayerIsReadyThenPausesAndResumesThroughItsButtons) {
    Frame();
    EXPECT_FALSE(Shown());
    RunUntilRunning();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Buttons(), RUNNING);

    ASSERT_EQ(Click("Pause"), Press::Pressed);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Buttons(), PAUSED);
    // Taken while paused and used twice: 20 frames must leave it unchanged, and the frames after
    // resuming must pass it.
    const float z = playerObject.transform().position().z;
    Frames(20);
    EXPECT_EQ(playerObject.transform().position().z, z) << "game time stands still";
    EXPECT_EQ(Click("Pause"), Press::Inactive);

    ASSERT_EQ(Click("Resume"), Press::Pressed);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Buttons(), RUNNING);
    Frames(5);
    EXPECT_GT(playerObject.transform().position().z, z);
    // The two are Pause and Resume. The press refused as Inactive in between adds no sound.
    EXPECT_EQ(audio.CountPlayed("Click"), 2) << "every press sounds the click effect";
}

TEST_F(PauseTest, BackgroundingDuringARunPausesAndComingBackKeepsItPaused) {
    StartRunning();
    engine.SendApplicationPause(true);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Buttons(), PAUSED);
    // Coming back does not undo the pause. The ten frames give a delayed resume the time to show,
    // and the player's own press then ends it.
    engine.SendApplicationPause(false);
    Frames(10);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Buttons(), PAUSED);
    EXPECT_EQ(Click("Resume"), Press::Pressed);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseTest, BackgroundingBeforeThePlayerIsReadyPausesNothing) {
    // A single frame leaves the player not yet ready, the state in which the first test finds the
    // pause screen hidden.
    Frame();
    engine.SendApplicationPause(true);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseTest, HomeFromThePausedStateLoadsHomeAndLeavesTheGameUnpaused) {
    bool homeBuilt = false;
    // The builder writes to a local of this test, so the scene has to be built before the test
    // returns, which the Frame() below sees to.
    SceneManager::Register("Home", [&](Scene&) { homeBuilt = true; });
    StartRunning();
    ASSERT_EQ(Click("Pause"), Press::Pressed);
    ASSERT_EQ(Click("Home"), Press::Pressed);
    // Checked before the next frame, so it is the press that lifts the pause and restores the time
    // scale, not the building of the new scene.
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::timeScale(), 1);
    Frame();
    EXPECT_TRUE(homeBuilt);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    EXPECT_FALSE(Paused()) << "the shared Game outlives the scene, unpaused";
}

TEST_F(PauseTest, AHomeSceneThatCannotLoadLeavesTheGamePausedWithResumeAtHand) {
    // This test registers no "Home" builder, and that is what makes the load fail.
    StartRunning();
    ASSERT_EQ(Click("Pause"), Press::Pressed);
    // The press still counts as Pressed: the failure reaches the log as an exception and does not
    // change the result of the press.
    EXPECT_EQ(Click("Home"), Press::Pressed);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "Home"));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Buttons(), PAUSED);
    EXPECT_EQ(Click("Resume"), Press::Pressed);
    EXPECT_FALSE(Paused());
}

TEST_F(PauseTest, NothingPausesAfterOver) {
    StartRunning();
    player.PlayerDead();
    ASSERT_EQ(controller.State(), GameController::GameState::Over);
    EXPECT_FALSE(Shown());
    // Both halves of a trip to the background are sent, since a pause from either would be wrong
    // once the run is over.
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Click("Pause"), Press::Inactive);
    Frames(10);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace prism::test
