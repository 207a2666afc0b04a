/*
 * Checks when the recorder writes the player's position to the log: only while enabled, while a
 * key is held or autoStartRecord is set, and while z lies in the given range. The tests run frames
 * of fixed length and count the log entries that carry the recorder's prefix.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frames.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "player/trace_recorder.hpp"

namespace prism {
namespace {

constexpr float DT = 0.1f;

class TraceRecorderTest : public ::testing::Test {
protected:
    TraceRecorderTest() {
        object.transform().localPosition = {1.5f, 0.25f, 10};
        recorder.recordKeys = {KeyCode::T};
    }
    // Searching backwards from position 0 can match only at the very start, so this counts
    // messages that begin with the prefix.
    static int Records() {
        int n = 0;
        for (const auto& e : Log::Entries()) n += e.message.rfind(TraceRecorder::LOG_PREFIX, 0) == 0;
        return n;
    }
    // The frames that fill the interval, then the one that records.
    int FramesPerRecord() const { return test::FramesFor(recorder.recordInterval, DT) + 1; }

    // Members are built in this order: the scripted input needs the engine, and the recorder needs
    // its object.
    Engine engine;
    ScriptedInput& keys = ScriptedInput::Install(engine);
    GameObject& object = GameObject::Create("Player");
    TraceRecorder& recorder = object.AddComponent<TraceRecorder>();
};

TEST_F(TraceRecorderTest, IsOffUntilSomethingOutsideTheGameEnablesIt) {
    EXPECT_FALSE(recorder.enabled());
    recorder.autoStartRecord = true;
    engine.RunFrames(20, DT);
    EXPECT_EQ(Records(), 0);
}

TEST_F(TraceRecorderTest, RecordsThePositionEveryIntervalWhileAKeyIsHeld) {
    recorder.SetEnabled(true);
    engine.RunFrames(10, DT);
    EXPECT_EQ(Records(), 0) << "no key held";
    keys.PressKey(KeyCode::T);
    engine.RunFrames(2 * FramesPerRecord(), DT);
    EXPECT_EQ(Records(), 2) << "the timer was already full: a record at once, then one per interval";
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "TracePosition:(1.50, 0.25, 10.00)"));
    keys.ReleaseKey(KeyCode::T);
    engine.RunFrames(2 * FramesPerRecord(), DT);
    EXPECT_EQ(Records(), 2);
}

// The object stands at z = 10, so {10, 10} shows that both ends belong to the range. The lists of
// one and three values would exclude 10 if they were applied; that records still appear proves
// them ignored.
TEST_F(TraceRecorderTest, ARangeOfTwoLimitsTheRecordsAndAnyOtherLengthIsIgnored) {
    struct RangeCase {
        std::vector<float> range;
        bool records;
    };
    const RangeCase cases[] = {
        {{0, 20}, true},  {{10, 10}, true},  {{11, 20}, false}, {{0, 9}, false},
        {{50}, true},     {{50, 60, 70}, true}, {{}, true},
    };
    recorder.autoStartRecord = true;
    recorder.SetEnabled(true);
    for (const auto& c : cases) {
        Log::Clear();
        recorder.recordRangeZ = c.range;
        engine.RunFrames(2 * FramesPerRecord(), DT);
        EXPECT_EQ(Records() > 0, c.records) << "range of " << c.range.size();
    }
}

}  // namespace
}  // namespace prism
