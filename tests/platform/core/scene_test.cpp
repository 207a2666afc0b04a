/*
 * Drives scene loading through SceneManager and checks on which frame a load takes effect.
 * Functions registered under a name build the contents, a load call only queues the work, and
 * engine.Frame carries it out. An asynchronous load adds a progress value and a switch that holds
 * activation back until the caller allows it.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace prism {
namespace {

TEST(Scenes, LoadReplacesAtEndOfFrameAndAdditiveKeepsActive) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    SceneManager::Register("A", [&](Scene&) { GameObject::Create("a").AddComponent<test::Recorder>(&log, "a"); });
    SceneManager::Register("B", [&](Scene&) { GameObject::Create("b").AddComponent<test::Recorder>(&log, "b"); });
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add(&loaded, [&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });

    SceneManager::LoadScene("A");
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "A") << "a load is carried out at the end of the frame";
    engine.Frame(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    engine.Frame(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_NE(SceneManager::GetSceneByName("B"), nullptr);
    // Without a mode the load replaces what is there: A goes and B is built again, which gives the
    // second "B" in the list of loaded names.
    SceneManager::LoadScene("B");
    engine.Frame(0.02f);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B", "B"}));
    EXPECT_EQ(test::CountOf(log, "a.OnDestroy"), 1);
    // An unregistered name is refused by the call itself, not later when the frame ends.
    EXPECT_THROW(SceneManager::LoadScene("Nope"), std::invalid_argument);
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine engine;
    engine.asyncLoadFrames = 3;
    SceneManager::Register("Main", [](Scene&) { GameObject::Create("m"); });
    EXPECT_FALSE(engine.LoadingScenes());
    auto op = SceneManager::LoadSceneAsync("Main");
    op->allowSceneActivation = false;
    EXPECT_TRUE(engine.LoadingScenes());
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.02f);
        progress.push_back(op->progress());
    }
    // Exactly 0.9, not a rounding step below it: callers test "below 0.9".
    EXPECT_EQ(progress[2], 0.9f);
    EXPECT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);
    op->allowSceneActivation = true;
    engine.Frame(0.02f);
    EXPECT_FALSE(op->isDone()) << "activation completes on the frame after it is allowed";
    engine.Frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(engine.LoadingScenes());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

}  // namespace
}  // namespace prism
