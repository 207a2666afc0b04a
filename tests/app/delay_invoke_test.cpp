/*
 * Exercises delayed calls, each of which lives on its own top-level object and counts down in
 * scaled time. DelayInvoke returns a handle that can cancel the call or run it early; once the
 * call has ended, its object is removed and the handle does nothing more. The tests advance the
 * engine by a known time and then compare the shared counter ran with the number of call objects
 * left in the scene. Delays are checked a little before and a little after they fall due, which
 * keeps the results clear of frame rounding.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/delay_invoke_extension.hpp"
#include "app/game.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace prism {
namespace {

constexpr float DT = 1.0f / 60;

class DelayInvokeTest : public ::testing::Test {
protected:
    DelayInvokeTest() : owner(GameObject::Create("Owner")) {}

    // Only roots are searched, so a call object placed under a parent would not be counted. An
    // object already marked for destruction can still be listed, hence the second test.
    int CallObjects() const {
        int n = 0;
        for (auto& root : SceneManager::GetActiveScene()->roots())
            n += root->name == DelayInvokeExtension::OBJECT_NAME && !root->IsDestroying();
        return n;
    }

    // Must stay above owner: members are built in this order, and owner's initializer creates an
    // object in the engine's scene.
    Engine engine;
    GameObject& owner;
    int ran = 0;
};

TEST_F(DelayInvokeTest, RunsOnceAfterItsDelayOnItsOwnTopLevelObject) {
    GameObject::Create("Child", &owner);
    auto call = DelayInvokeExtension::DelayInvoke(*owner.Find("Child"), 0.5f, [&] { ++ran; });
    ASSERT_EQ(CallObjects(), 1);
    EXPECT_EQ(call.processor->gameObject().parent(), nullptr) << "not under the owner";
    // 0.45 seconds is 27 frames, short of the 30 that make up 0.5; the next 0.1 brings the total
    // to 33.
    engine.RunSeconds(0.45, DT);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(call.IsPending());
    engine.RunSeconds(0.1, DT);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(call.IsPending());
    EXPECT_EQ(CallObjects(), 0);
    engine.RunSeconds(1, DT);
    EXPECT_EQ(ran, 1);
}

TEST_F(DelayInvokeTest, StandsStillWhilePaused) {
    auto& game = GameObject::Create("Game").AddComponent<Game>();
    // Game undoes an earlier pause on its first frame, so that frame has to pass before PauseGame
    // or the pause would not last.
    engine.Frame(DT);
    DelayInvokeExtension::DelayInvoke(owner, 2, [&] { ++ran; });
    game.PauseGame();
    engine.RunSeconds(10, DT);
    EXPECT_EQ(ran, 0) << "not at once after the pause";
    game.ResumeGame();
    // Paused time does not count, so 1.9 seconds is still short of the delay of 2, and 0.15 more
    // makes 2.05.
    engine.RunSeconds(1.9, DT);
    EXPECT_EQ(ran, 0);
    engine.RunSeconds(0.15, DT);
    EXPECT_EQ(ran, 1);
}

TEST_F(DelayInvokeTest, ZeroOrNegativeDelayRunsOnTheFirstFrameNotInsideTheCall) {
    for (float delay : {0.0f, -1.0f}) {
        ran = 0;
        DelayInvokeExtension::DelayInvoke(owner, delay, [&] { ++ran; });
        EXPECT_EQ(ran, 0) << "delay " << delay;
        engine.Frame(DT);
        EXPECT_EQ(ran, 1) << "delay " << delay;
        EXPECT_EQ(CallObjects(), 0);
    }
}

TEST_F(DelayInvokeTest, StopInvokeCancelsAndRemovesTheObject) {
    auto call = DelayInvokeExtension::DelayInvoke(owner, 1, [&] { ++ran; });
    engine.RunSeconds(0.5, DT);
    call.StopInvoke();
    engine.Frame(DT);
    EXPECT_EQ(CallObjects(), 0);
    // The handle refers to its processor weakly, so it reads null once the object is destroyed.
    EXPECT_EQ(call.processor.Get(), nullptr);
    engine.RunSeconds(2, DT);
    EXPECT_EQ(ran, 0);
    call.StopInvoke();  // an ended call: nothing happens
    call.InvokeNow();
    EXPECT_EQ(ran, 0);
}

TEST_F(DelayInvokeTest, InvokeNowRunsOnceAndEndsTheCall) {
    auto call = DelayInvokeExtension::DelayInvoke(owner, 5, [&] { ++ran; });
    // The action runs inside this call, before any frame. The 6 seconds below then outlast the
    // original delay of 5 to show that it does not run again.
    call.InvokeNow();
    EXPECT_EQ(ran, 1);
    call.InvokeNow();
    engine.RunSeconds(6, DT);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(CallObjects(), 0);
}

TEST_F(DelayInvokeTest, AThrowingActionIsLoggedAndDoesNotStopOthers) {
    DelayInvokeExtension::DelayInvoke(owner, 0.1f, [] { throw std::runtime_error("boom"); });
    DelayInvokeExtension::DelayInvoke(owner, 0.1f, [&] { ++ran; });
    // Falls due after the throwing call, so it also shows that later frames go on as usual.
    DelayInvokeExtension::DelayInvoke(owner, 0.3f, [&] { ++ran; });
    DelayInvokeExtension::DelayInvoke(owner, 0.1f, nullptr);
    engine.RunSeconds(0.5, DT);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "boom"));
    // The null action ends without an exception, so the throwing one accounts for the single
    // entry.
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(CallObjects(), 0);
}

TEST_F(DelayInvokeTest, ReArmingRunsTheNewAction) {
    auto call = DelayInvokeExtension::DelayInvoke(owner, 0.1f, [&] { ran += 100; });
    // Arming again replaces both delay and action. At 0.3 seconds the old 0.1 has passed without
    // adding 100, and at 0.6 the new action has run once.
    call.processor->StartDelayInvoke(0.5f, [&] { ++ran; });
    engine.RunSeconds(0.3, DT);
    EXPECT_EQ(ran, 0);
    engine.RunSeconds(0.3, DT);
    EXPECT_EQ(ran, 1);
}

TEST_F(DelayInvokeTest, UnloadingTheSceneDropsPendingCalls) {
    SceneManager::Register("Next", [](Scene&) {});
    DelayInvokeExtension::DelayInvoke(owner, 0.5f, [&] { ++ran; });
    // The owner goes away with its scene as well, so nothing may touch it after the load.
    SceneManager::LoadScene("Next");
    engine.RunSeconds(1, DT);
    EXPECT_EQ(ran, 0);
}

TEST_F(DelayInvokeTest, ACallMadeWhileASceneIsBuiltStillRuns) {
    // The call is made from the scene's builder, so its object must belong to the new scene; in
    // the old one it would be dropped as in the test above.
    SceneManager::Register("Built", [this](Scene&) {
        auto& builtOwner = GameObject::Create("BuiltOwner");
        DelayInvokeExtension::DelayInvoke(builtOwner, 0.1f, [this] { ++ran; });
    });
    SceneManager::LoadScene("Built");
    engine.RunSeconds(0.5, DT);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace prism
