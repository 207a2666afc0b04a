/*
 * Tests calls delayed by name and coroutines, both of which advance as the engine runs frames.
 * Frames of 0.1 s are run in small batches with the time scale switched between 0 and 1, which
 * separates waits on scaled time from waits on real time. Counters and a log show what ran, and
 * the tests also end pending work by cancelling, stopping, destroying and deactivating.
 */
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "recorder.hpp"

namespace prism {
namespace {

TEST(TimedCalls, InvokeByNameOnScaledTimeAndCancel) {
    Engine engine;
    auto& c = GameObject::Create("A").AddComponent<Component>();
    int once = 0, repeat = 0, cancelled = 0;
    c.Invoke("Once", 0.5f, [&] { ++once; });
    c.InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++repeat; });
    c.Invoke("Never", 0.2f, [&] { ++cancelled; });
    EXPECT_TRUE(c.IsInvoking("Never"));
    c.CancelInvoke("Never");
    EXPECT_FALSE(c.IsInvoking("Never"));
    engine.RunFrames(4, 0.1f);
    EXPECT_EQ(once, 0);
    Time::SetTimeScale(0);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(once, 0) << "stands still while time is stopped";
    Time::SetTimeScale(1);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(once, 1);
    // Six ticks for 0.6 s of scaled time: four frames before the pause and two after it. The ten
    // paused frames add none.
    EXPECT_EQ(repeat, 6);
    EXPECT_EQ(cancelled, 0);
}

TEST(TimedCalls, DestroyedOwnerCancelsItsCalls) {
    Engine engine;
    auto& obj = GameObject::Create("A");
    auto& c = obj.AddComponent<Component>();
    int ran = 0;
    c.Invoke("Later", 0.3f, [&] { ++ran; });
    // Destroyed before the first frame, so the call due at 0.3 s must not run in the 0.5 s that
    // follow.
    Destroy(obj);
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(ran, 0);
}

// A coroutine keeps a reference parameter as a reference, so the caller's list must live as long
// as the routine can resume.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitForSeconds{0.5f};
    log.push_back("seconds");
    co_await WaitForSecondsRealtime{0.2f};
    log.push_back("realtime");
}

TEST(Routines, WaitsForFramesScaledAndRealTime) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto& c = GameObject::Create("A").AddComponent<Component>();
    c.StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "runs to its first wait at once";
    engine.Frame(0.1f);
    EXPECT_EQ(log.back(), "start") << "a routine started before the frame waits for the next one";
    engine.Frame(0.1f);
    EXPECT_EQ(log.back(), "frame");
    Time::SetTimeScale(0);
    // Two seconds of real time pass here, four times the 0.5 s wait, yet the routine must not move
    // on.
    engine.RunFrames(20, 0.1f);
    EXPECT_EQ(log.back(), "frame");
    Time::SetTimeScale(1);
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(log.back(), "seconds");
    Time::SetTimeScale(0);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(log.back(), "realtime") << "real-time waits run while paused";
}

Routine UntilFlag(bool& flag, int& after) {
    // The condition reads the caller's flag through the reference, so a change made between frames
    // is seen at a later check.
    co_await WaitUntil{[&] { return flag; }};
    ++after;
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST(Routines, WaitUntilStopAndDeactivation) {
    Engine engine;
    auto& obj = GameObject::Create("A");
    auto& c = obj.AddComponent<Component>();
    bool flag = false;
    int after = 0, stoppedAfter = 0, inactiveAfter = 0;
    c.StartCoroutine(UntilFlag(flag, after));
    int id = c.StartCoroutine(UntilFlag(flag, stoppedAfter));
    c.StopCoroutine(id);
    auto& other = GameObject::Create("B").AddComponent<Component>();
    other.StartCoroutine(UntilFlag(flag, inactiveAfter));
    other.gameObject().SetActive(false);
    // This one fails while UntilFlag still waits on the same component. The error must end up in
    // the log and leave the other routine running, which the later count of 1 confirms.
    c.StartCoroutine(Throws());
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(after, 0);
    flag = true;
    // Activating the object again does not bring back the routine that deactivation ended, even
    // though its condition now holds.
    other.gameObject().SetActive(true);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(stoppedAfter, 0);
    EXPECT_EQ(inactiveAfter, 0) << "deactivating an object ends its routines";
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "routine failed"));
}

}  // namespace
}  // namespace prism
