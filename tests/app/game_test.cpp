/*
 * Checks that pausing sets the time scale to 0, that resuming restores it to 1, and that one Game
 * stays in charge. The fixture counts the pause and resume events and runs one frame before each
 * test, because a Game ends any earlier pause on its first frame. The last test does without the
 * fixture so that it can observe exactly that frame.
 */
#include <gtest/gtest.h>

#include "app/game.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {

struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class GameTest : public ::testing::Test {
protected:
    // Uses the engine, so the engine has to be declared before game.
    GameTest() : game(GameObject::Create("Game").AddComponent<Game>()) {
        game.onPaused.Add(this, [this] { ++paused; });
        game.onResumed.Add(this, [this] { ++resumed; });
        engine.Frame(0.02f);  // its first frame
    }
    Engine engine;
    Game& game;
    int paused = 0, resumed = 0;
};

TEST_F(GameTest, PausingTwiceRaisesOnceAndStopsFixedSteps) {
    auto& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    engine.RunFrames(10, 0.02f);
    int before = counter.steps;
    EXPECT_GT(before, 0);

    // Only the first call changes anything; the second must not raise the event again.
    game.PauseGame();
    game.PauseGame();
    EXPECT_TRUE(game.Paused());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Fixed steps follow scaled time, so 30 frames at scale 0 add none.
    engine.RunFrames(30, 0.02f);
    EXPECT_EQ(counter.steps, before);

    game.ResumeGame();
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    engine.RunFrames(10, 0.02f);
    EXPECT_GT(counter.steps, before);
}

TEST_F(GameTest, ResumingWhenNotPausedRaisesNothingAndKeepsTheTimeScale) {
    // A half-speed scale tells the two outcomes apart: an unconditional resume would set it to 1.
    Time::SetTimeScale(0.5f);
    game.ResumeGame();
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(GameTest, ASecondGameRemovesOnlyItselfAndLeavesThePause) {
    game.PauseGame();
    auto& other = GameObject::Create("Other");
    struct Marker : Component {};
    auto& marker = other.AddComponent<Marker>();
    // The second Game wakes inside AddComponent and marks itself for destruction there.
    auto& second = other.AddComponent<Game>();
    EXPECT_TRUE(second.IsDestroying());
    // These frames let its removal finish, which must neither clear the instance nor end the pause
    // held by the first.
    engine.RunFrames(3, 0.02f);

    EXPECT_EQ(Game::Instance(), &game);
    EXPECT_TRUE(game.Paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(other.GetComponent<Game>(), nullptr);
    EXPECT_EQ(other.GetComponent<Marker>(), &marker) << "the object and its other components stay";
}

TEST_F(GameTest, TheGameSurvivesSceneLoads) {
    SceneManager::Register("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    engine.Frame(0.02f);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_EQ(Game::Instance(), &game);
}

TEST(Game, FirstFrameResumesAPauseMadeBeforeIt) {
    Engine engine;
    auto& game = GameObject::Create("Game").AddComponent<Game>();
    game.PauseGame();
    engine.Frame(0.02f);
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace prism
