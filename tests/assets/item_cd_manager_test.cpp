/*
 * Drives the reward cooldown from its start to its payout. A cooldown is started by a call or
 * restored from a stored JSON record, frames are run until a check finds the end passed, and then
 * the record, the listener counts and the stored diamonds are compared. The record is what one
 * launch leaves to the next, so tests write it before Launch() or read it back after a finish.
 * Checks come at an interval and not in each frame, so waits run a little past the end they
 * expect. Quit() followed by Launch() plays a restart and shows that a reward is granted only
 * once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "assets_fixture.hpp"

namespace prism::test {
namespace {

using namespace std::chrono_literals;

// "Default" before the colon is the player's part of the key; GetItemCDKey adds both it and the
// prefix to the bare processor name.
constexpr const char* KEY = "Default:CDProcessor_DiamondTimingReward";
// Stored times are ticks, 10,000,000 to the second: the two minute cooldown below spans
// 1,200,000,000.
constexpr int64_t SECOND = Clock::TICKS_PER_SECOND;

// Builds the exact text expected in the store, without spaces and in member order, so comparing
// with it checks the format along with the values. The reward is pasted in as raw JSON, so a
// caller passes the brackets too.
std::string Record(int64_t start, int64_t end, bool ticking, const std::string& reward = "[20,20,20]") {
    return "{\"StartTicks\":" + std::to_string(start) + ",\"EndTicks\":" + std::to_string(end) +
           ",\"Ticking\":" + (ticking ? "true" : "false") + ",\"diamondsReward\":" + reward + "}";
}

class ItemCDManagerTest : public AssetsTest {
protected:
    // Restoring a stored record happens in here, so a test that needs one must set it first. A
    // missing manager throws because gtest's fatal assertions work only in functions that return
    // void.
    ItemCDManager& Launch(float timerInterval = 0.2f) {
        GameObject& o = Instantiate(*CDManagerTemplate(timerInterval));
        ItemCDManager* manager = o.GetComponent<ItemCDManager>();
        if (!manager) throw std::logic_error("no manager");
        return *manager;
    }
    // The manager's object goes, as at the end of the process.
    void Quit() {
        // The object goes in the next frame, not at this call. Without the frame the old manager
        // would still be registered and the next launched one would remove itself as a later
        // instance.
        Destroy(ItemCDManager::Instance()->gameObject());
        Frame();
        ASSERT_EQ(ItemCDManager::Instance(), nullptr);
    }
    int ticks = 0;
    int finishes = 0;
    // Call it after Launch(), since the listeners are added to the running processor.
    void Count() {
        Timing().onTicking.Add(this, [this](DiamondTimingRewardProcessor&) { ++ticks; });
        Timing().onTickFinished.Add(this, [this](DiamondTimingRewardProcessor&) { ++finishes; });
    }
};

TEST_F(ItemCDManagerTest, AStartedCooldownIsStoredAsACompactRecordInMemberOrder) {
    Launch();
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(2min));
    EXPECT_TRUE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
    EXPECT_EQ(ItemCDManager::GetItemCDKey("DiamondTimingReward"), KEY);
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024, NEW_YEAR_2024 + 120 * SECOND, true));
    // The same record spelled out by hand, so that a mistake in Record() or in the tick constants
    // cannot hide in both sides of the comparison.
    EXPECT_EQ(Prefs::GetString(KEY),
              "{\"StartTicks\":638396640000000000,\"EndTicks\":638396641200000000,\"Ticking\":true,"
              "\"diamondsReward\":[20,20,20]}");
}

TEST_F(ItemCDManagerTest, ARunningProcessorRefusesASecondStartAndKeepsItsTimes) {
    Launch();
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(2min));
    // Time must pass before the second start: a start that wrongly took effect would then show as
    // a StartTicks ten seconds later.
    Run(10);
    const std::string stored = Prefs::GetString(KEY);
    EXPECT_FALSE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(5s));
    EXPECT_EQ(Timing().StartTicks, NEW_YEAR_2024);
    EXPECT_EQ(Timing().EndTicks, NEW_YEAR_2024 + 120 * SECOND);
    EXPECT_EQ(Prefs::GetString(KEY), stored);
}

TEST_F(ItemCDManagerTest, ShorteningAMinuteOldCooldownToTwoSecondsFinishesItAtTheNextCheck) {
    Launch();
    Count();
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(2min));
    Run(60);
    ASSERT_EQ(finishes, 0);
    // The new length counts from the stored start, not from now. The end becomes start + 2 s,
    // which is 58 s in the past after the minute just run, so the next check finishes the
    // cooldown.
    ASSERT_TRUE(ItemCDManager::ResetCDFinishedTime<DiamondTimingRewardProcessor>(2s));
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024, NEW_YEAR_2024 + 2 * SECOND, true)) << "stored at once";
    // Just longer than the 0.2 s interval, so one check is certain to fall in it.
    Run(0.25);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(Timing().Ticking);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024, NEW_YEAR_2024 + 2 * SECOND, false));
    // The end stays in the past during these checks; only the cleared Ticking flag keeps them from
    // paying again.
    Run(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

TEST_F(ItemCDManagerTest, MovingTheEndOfAnIdleProcessorLeavesItIdle) {
    Launch();
    // The call succeeds on an idle processor as well. Its start is still 0, so the end is 0 + 30 s
    // in ticks, long past by the clock, and yet nothing is paid because Ticking is false.
    EXPECT_TRUE(ItemCDManager::ResetCDFinishedTime<DiamondTimingRewardProcessor>(30s));
    EXPECT_FALSE(Timing().Ticking);
    EXPECT_EQ(Timing().EndTicks, 30 * SECOND);
    Run(1);
    EXPECT_EQ(Stored(), (std::array{0, 0, 0}));
}

TEST_F(ItemCDManagerTest, ARecordEndedWhileTheGameWasClosedFinishesOnceAtTheFirstCheck) {
    // Ran from five to three minutes before the launch, so it is overdue when restored. Restoring
    // does not pay; the first check does.
    Prefs::SetString(KEY, Record(NEW_YEAR_2024 - 300 * SECOND, NEW_YEAR_2024 - 180 * SECOND, true));
    Launch();
    Count();
    EXPECT_TRUE(Timing().Ticking) << "restored as it was stored";
    Frame();
    EXPECT_EQ(finishes, 0) << "no check before the first interval";
    Run(0.25);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024 - 300 * SECOND, NEW_YEAR_2024 - 180 * SECOND, false));
    Quit();
    Launch();
    Run(2);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20})) << "the next launch grants nothing";
}

TEST_F(ItemCDManagerTest, AtFramesOfFifteenHundredthsChecksComeEverySecondFrame) {
    Launch();
    Count();
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(2min));
    std::string pattern;
    for (int frame = 0; frame < 8; ++frame) {
        const int before = ticks;
        Frame(0.15f);
        pattern += ticks > before ? 'x' : '.';
    }
    // The timer reaches 0.15, then 0.30, which passes 0.2 and gives a check, and starts again from
    // zero. If the surplus 0.10 were carried over, the third frame would reach 0.25 and check too.
    EXPECT_EQ(pattern, ".x.x.x.x");
}

TEST_F(ItemCDManagerTest, AStoredRecordReplacesTheConfiguredRewardAndMissingMembersKeepTheirs) {
    // No times in this record, so both keep the configured 0, while the reward is taken from the
    // record and is the one paid later.
    Prefs::SetString(KEY, R"({"Ticking":false,"diamondsReward":[5,0,7]})");
    Launch();
    EXPECT_EQ(Timing().diamondsReward, (std::array{5, 0, 7}));
    EXPECT_EQ(Timing().StartTicks, 0);
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(1s));
    // One second for the cooldown and 0.2 s for the check that notices its end.
    Run(1.2);
    EXPECT_EQ(Stored(), (std::array{5, 0, 7}));
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024, NEW_YEAR_2024 + SECOND, false, "[5,0,7]"));
}

TEST_F(ItemCDManagerTest, ADamagedRecordIsLoggedAndThePaceOfTheConfiguredProcessorStays) {
    // Each text breaks one rule: unreadable JSON, an array in place of the object, a Ticking that
    // is no boolean, a time that is a string, a fraction or beyond 64 bits, and a reward that is
    // no array, has two amounts, a negative one or a boolean.
    const char* damaged[] = {
        "{oops",
        "[1,2,3]",
        R"({"StartTicks":1,"EndTicks":2,"Ticking":1})",
        R"({"StartTicks":"1","EndTicks":2,"Ticking":true})",
        R"({"StartTicks":1.5,"EndTicks":2,"Ticking":true})",
        R"({"StartTicks":1,"EndTicks":99999999999999999999,"Ticking":true})",
        R"({"StartTicks":1,"EndTicks":2,"Ticking":true,"diamondsReward":"20"})",
        R"({"StartTicks":1,"EndTicks":2,"Ticking":true,"diamondsReward":[20,20]})",
        R"({"StartTicks":1,"EndTicks":2,"Ticking":true,"diamondsReward":[20,-20,20]})",
        R"({"StartTicks":1,"EndTicks":2,"Ticking":true,"diamondsReward":[20,true,20]})",
    };
    for (const char* text : damaged) {
        Prefs::SetString(KEY, text);
        // Cleared for each text, so that the error logged for the one before cannot satisfy the
        // check below.
        Log::Clear();
        Launch();
        EXPECT_FALSE(Timing().Ticking) << text;
        // Several of the texts hold a readable StartTicks of 1, so 0 here shows that one bad
        // member rejects the whole record.
        EXPECT_EQ(Timing().StartTicks, 0) << text;
        EXPECT_EQ(Timing().diamondsReward, (std::array{20, 20, 20})) << text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string("the stored record ") + KEY + " is damaged")) << text;
        // Long enough for two checks. An end at tick 2 is far in the past, so a record accepted in
        // part would pay here.
        Run(0.5);
        EXPECT_EQ(Stored(), (std::array{0, 0, 0})) << text;
        EXPECT_EQ(Prefs::GetString(KEY), text) << "the damaged record is left for inspection";
        Quit();
    }
}

TEST_F(ItemCDManagerTest, ARunningRecordThatEndsBeforeItStartsGrantsItsRewardOnce) {
    const int64_t day = 86400 * SECOND;
    // Starts in ten days and ends in one. Both lie ahead, so waiting for the end would block the
    // processor for a day; the cooldown counts as over instead and is paid at the first check. The
    // order of the times is judged before the start in the future is.
    Prefs::SetString(KEY, Record(NEW_YEAR_2024 + 10 * day, NEW_YEAR_2024 + day, true));
    Launch();
    Count();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ends before it starts"));
    Run(0.25);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
    // Only the flag is compared, which leaves open what times the finished record holds.
    EXPECT_NE(Prefs::GetString(KEY).find("\"Ticking\":false"), std::string::npos);
    // A video watched now starts a fresh short cooldown instead of pushing
    // the end ten days ahead.
    EXPECT_FALSE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
    Quit();
    Launch();
    Run(1);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

TEST_F(ItemCDManagerTest, ARunningRecordThatStartsInTheFutureRestartsNowWithItsLength) {
    const int64_t hour = 3600 * SECOND;
    // Starts an hour ahead with a length of 120 s. The length is kept and the start is moved to
    // now, so the wait is two minutes and not an hour and two minutes.
    Prefs::SetString(KEY, Record(NEW_YEAR_2024 + hour, NEW_YEAR_2024 + hour + 120 * SECOND, true));
    Launch();
    Count();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "starts in the future"));
    EXPECT_EQ(Timing().StartTicks, NEW_YEAR_2024);
    EXPECT_EQ(Timing().EndTicks, NEW_YEAR_2024 + 120 * SECOND);
    // The corrected times are stored during the launch, before any check has run.
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024, NEW_YEAR_2024 + 120 * SECOND, true));
    // 119.5 s is still short of the end; the next 0.7 s reach 120.2 s, past the end and one more
    // check.
    Run(119.5);
    EXPECT_EQ(finishes, 0);
    Run(0.7);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

TEST_F(ItemCDManagerTest, ExtremeStoredTimesNeitherOverflowNorHang) {
    // The distance between these two times does not fit in 64 bits, so a plain subtraction would
    // overflow. The end is still ahead, so the cooldown keeps running.
    Prefs::SetString(KEY, Record(INT64_MIN, INT64_MAX, true));
    Launch();
    Run(0.5);
    EXPECT_TRUE(Timing().Ticking);
    ASSERT_TRUE(ItemCDManager::ResetCDFinishedTime<DiamondTimingRewardProcessor>(2s));
    Run(0.3);
    EXPECT_FALSE(Timing().Ticking) << "the start lies in the far past, so the shortened cooldown is over";
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
    Quit();
    // An idle record keeps its start even in the future. Adding 2 s to the largest value would
    // overflow, so the end stays at that value.
    Prefs::SetString(KEY, Record(INT64_MAX, INT64_MAX, false));
    Launch();
    ASSERT_TRUE(ItemCDManager::ResetCDFinishedTime<DiamondTimingRewardProcessor>(2s));
    EXPECT_EQ(Timing().EndTicks, INT64_MAX);
}

TEST_F(ItemCDManagerTest, AFailingListenerOfTheEndDoesNotLeaveTheRewardToBeGrantedAgain) {
    Launch();
    // The listener throws while the finish is being handled. The exception is logged, and the
    // reward and the cleared Ticking flag are stored all the same, so the next launch finds
    // nothing left to pay.
    Timing().onTickFinished.Add(this,
                                [](DiamondTimingRewardProcessor&) { throw std::runtime_error("listener broke"); });
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(1s));
    Run(1.2);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "listener broke"));
    EXPECT_EQ(Prefs::GetString(KEY), Record(NEW_YEAR_2024, NEW_YEAR_2024 + SECOND, false));
    Quit();
    Launch();
    Run(1);
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

TEST_F(ItemCDManagerTest, ALaterManagerRemovesItsObjectAndOnlyTheFirstRuns) {
    ItemCDManager& first = Launch();
    EXPECT_EQ(first.gameObject().scene(), &engine.DontDestroyOnLoadScene());
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(1s));
    // The log line appears at once, but the object itself goes only with the following frames,
    // which the Ref shows by turning empty.
    Ref<GameObject> later = &Instantiate(*CDManagerTemplate());
    EXPECT_TRUE(Log::Contains("New Instance Of ItemCDManager Was Destroyed"));
    EXPECT_EQ(ItemCDManager::Instance(), &first);
    Run(1.2);
    EXPECT_FALSE(later);
    // A second manager running beside the first could have paid another 20 of each colour.
    EXPECT_EQ(Stored(), (std::array{20, 20, 20}));
}

TEST_F(ItemCDManagerTest, WithoutAManagerNothingStartsAndTheCallerIsTold) {
    // The fixture launches no manager by itself, so the static calls here meet none. They answer
    // null or false, and a refused start writes no record.
    EXPECT_EQ(ItemCDManager::GetProcessor<DiamondTimingRewardProcessor>(), nullptr);
    EXPECT_FALSE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
    EXPECT_FALSE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(2min));
    EXPECT_FALSE(ItemCDManager::ResetCDFinishedTime<DiamondTimingRewardProcessor>(2s));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "there is no manager"));
    EXPECT_FALSE(Prefs::HasKey(KEY));
}

}  // namespace
}  // namespace prism::test
