// The coin counters of the game-over screen: their text and their count.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "audio/audio_manager.hpp"
#include "frames.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "ui/pickup_text.hpp"

namespace prism {
namespace {

using Values = PickupText::Values;
using Moved = std::tuple<int, int, int>;
// Used both to step the engine and to work out FramesPerStep(), so the two must keep sharing it or
// the step counts no longer fit.
constexpr float DT = 0.02f;

class PickupTextTest : public ::testing::Test {
protected:
    PickupTextTest() {
        // Set through a static call, and one test turns the sound off, so each test begins by
        // turning it up again.
        AudioManager::SetSoundVolume(1);
        // Longer than a whole count, so a restart would show.
        sound.clip = clips.Get("Count");
        // The value is the one after the move: {0, 2, 1} says that index 0 now stands at 2 on its
        // way to 1.
        counter.onCounting.Add(this, [this](int index, int value, int target) { steps.emplace_back(index, value, target); });
        counter.onCountingFinished.Add(this, [this] { ++finished; });
    }
    // A counting step comes on the first frame that reaches the interval; the
    // surplus is dropped, so every step takes as many frames.
    int FramesPerStep() const { return test::FramesFor(counter.countInterval, DT); }
    void Step() { engine.RunFrames(FramesPerStep(), DT); }

    AudioClipLibrary clips = AudioClipLibrary::Parse(
        R"({"clips": [{"name": "Count", "tracks": [{"notes": "A4:2"}]}]})", "pickup_text_test");
    // Members are built in the order they are declared: the engine before the audio installed in
    // it, the object before its components. Keep that order when adding one.
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    GameObject& object = GameObject::Create("Pickups");
    Text& text = object.AddComponent<Text>();
    AudioSource& sound = object.AddComponent<AudioSource>();
    PickupText& counter = object.AddComponent<PickupText>();
    std::vector<Moved> steps;
    int finished = 0;
};

TEST_F(PickupTextTest, ShowsTheThreeValuesInTheirColours) {
    counter.SetPickupsAndUpdate(Values{1, 22, 333});
    EXPECT_EQ(text.text(), "<color=red>1</color>  <color=yellow>22</color>  <color=blue>333</color>");
    EXPECT_EQ(text.PlainText(), "1  22  333");
    // Changes one value and redraws the text at once, the neighbours untouched. A negative value
    // is shown as it is.
    counter.SetPickup(1, -4);
    EXPECT_EQ(text.text(), "<color=red>1</color>  <color=yellow>-4</color>  <color=blue>333</color>");

    // Valid indices run from 0 to 2, and a whole set needs three values. A refused call changes
    // nothing, so the values are still 1, -4 and 333 at the end.
    EXPECT_THROW(counter.SetPickup(3, 1), std::out_of_range);
    EXPECT_THROW(counter.SetPickup(-1, 1), std::out_of_range);
    const std::vector<int> two{1, 2};
    EXPECT_THROW(counter.SetPickupsAndUpdate(two), std::invalid_argument);
    EXPECT_EQ(counter.pickups, (Values{1, -4, 333}));
}

TEST_F(PickupTextTest, CountsEachValueOneStepPerIntervalAndFinishesOneStepAfterArriving) {
    counter.SetPickupsAndUpdate(Values{3, 0, 5});
    // Red has two steps down to go (3, 2, 1), yellow two steps up (0, 1, 2), and blue already
    // stands at its target, so it is never reported.
    counter.StartCountTo({1, 2, 5});
    EXPECT_TRUE(counter.IsCounting());
    // Stops one frame short of the first step, so the single frame that follows must be the one
    // that counts.
    engine.RunFrames(FramesPerStep() - 1, DT);
    EXPECT_TRUE(steps.empty()) << "short of the interval";

    engine.Frame(DT);
    EXPECT_EQ(steps, (std::vector<Moved>{{0, 2, 1}, {1, 1, 2}})) << "down and up at once; the blue value stays";
    EXPECT_EQ(text.PlainText(), "2  1  5");
    EXPECT_TRUE(sound.isPlaying());
    Step();
    EXPECT_EQ(counter.pickups, (Values{1, 2, 5}));
    EXPECT_EQ(finished, 0) << "the values arrived, the count ends at the next step";
    // Two values moved in each of two steps, which makes four reports. The finishing step below
    // adds none.
    EXPECT_EQ(steps.size(), 4u);
    // This step finds nothing left to move, and that is what ends the count and stops the sound.
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(counter.IsCounting());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(steps.size(), 4u);
    engine.RunFrames(30, DT);
    EXPECT_EQ(finished, 1) << "finished once";
    EXPECT_EQ(audio.CountPlayed("Count"), 1) << "started once, kept playing while values moved";
}

TEST_F(PickupTextTest, ACountThatStartsAtItsTargetsFinishesOnItsFirstStepInSilence) {
    counter.SetPickupsAndUpdate(Values{0, 0, 9});
    counter.StartCountTo({0, 0, 9});
    // With no value to move, the first step is already the finishing one. The sound is never
    // played, as it accompanies moving values and not the start of a count.
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(audio.CountPlayed("Count"), 0);
}

TEST_F(PickupTextTest, StoppingKeepsTheValuesWhereTheyStandWithoutFinishing) {
    // The result tells whether a count was running, so a second stop at the end of the test is
    // false again.
    EXPECT_FALSE(counter.StopCounting()) << "nothing to stop";
    counter.SetPickupsAndUpdate(Values{12, 0, 0});
    counter.StartCountTo({2, 0, 0});
    Step();
    Step();
    // Two steps have taken 12 to 10 with eight still to go, so the sound must be playing here for
    // the silence after the stop to prove anything.
    ASSERT_TRUE(sound.isPlaying());
    EXPECT_TRUE(counter.StopCounting());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(counter.IsCounting());
    engine.RunFrames(30, DT);
    EXPECT_EQ(counter.pickups, (Values{10, 0, 0}));
    EXPECT_EQ(text.PlainText(), "10  0  0");
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(counter.StopCounting());
}

TEST_F(PickupTextTest, WithTheSoundOffTheCountIsSilent) {
    AudioManager::SetSoundVolume(0);
    counter.SetPickupsAndUpdate(Values{4, 0, 0});
    counter.StartCountTo({0, 0, 0});
    // Four steps take 4 down to 0 and a fifth finishes, so six leave one to spare. The count runs
    // its normal course without sound.
    engine.RunFrames(FramesPerStep() * 6, DT);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(audio.CountPlayed("Count"), 0);
}

TEST_F(PickupTextTest, AHandlerMayStopTheCountInTheMiddleOfAStep) {
    counter.SetPickupsAndUpdate(Values{5, 5, 5});
    counter.StartCountTo({0, 0, 0});
    // Registered under the counter as its owner, beside the fixture's handler, which is registered
    // under the test. It stops the count on the report for index 0, with those for the other two
    // values still to come.
    counter.onCounting.Add(&counter, [this](int index, int, int) {
        if (index == 0) counter.StopCounting();
    });
    Step();
    EXPECT_EQ(counter.pickups, (Values{4, 4, 4})) << "the step that was under way completes";
    EXPECT_EQ(text.PlainText(), "4  4  4");
    EXPECT_FALSE(sound.isPlaying());
    // A further step must neither move the values nor finish the count, so the stop made inside
    // the handler holds.
    Step();
    EXPECT_EQ(counter.pickups, (Values{4, 4, 4}));
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace prism
