/*
 * Checks the diamond counter and the payments made from it by comparing three things that change
 * at different moments: the counter's numbers, the texts that follow them after a short animation,
 * and the stored counts. A payment sends one flying diamond per colour to its lock. Each landing
 * takes its colour off the counter and calls back with 0, 1 or 2, while the store is charged the
 * whole price once, with the last landing. Only when that write succeeds does a final call with 3
 * follow, the sign that the purchase may start.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <vector>

#include "assets/diamonds_hud_extension.hpp"
#include "assets/diamonds_hud_update.hpp"
#include "assets_fixture.hpp"
#include "platform/store/sqlite_store.hpp"
#include "temp_dir.hpp"

namespace prism::test {
namespace {

class DiamondsHUDTest : public AssetsTest {
protected:
    DiamondsHUD& hud = MakeHUD(canvas, "DiamondsHUD", 200);
    // Three locks across the lower part of the screen.
    DiamondsHUDExtension::EndPoints locks = [this] {
        DiamondsHUDExtension::EndPoints points;
        for (int i = 0; i < 3; ++i) {
            GameObject& lock = CreateUIObject("Lock" + std::to_string(i), &canvas);
            // The locks stand at x = -300, 0 and 300, so a flight that heads for the wrong
            // colour's lock misses by far more than the 2 units allowed.
            lock.GetComponent<RectTransform>()->SetAnchoredPosition({-300.0f + 300.0f * float(i), -250});
            points[std::size_t(i)] = &lock;
        }
        return points;
    }();
    std::vector<int> calls;

    void ShowStored() {
        // Holding counts in the store does not by itself set the counter here, so they are copied
        // over. The 0.2 s let the text animation finish, so later checks read final digits.
        hud.diamonds = Stored();
        hud.UpdateDiamondsTexts();
        Run(0.2);
    }
    bool Pay(DiamondsHUDExtension::Cost cost) {
        // Every callback's index is kept in order, so the tests can tell which landings happened
        // and whether the final 3 came.
        return DiamondsHUDExtension::TryComsumeDiamonds(hud, cost, locks, [this](int i) { calls.push_back(i); });
    }
};

TEST_F(DiamondsHUDTest, ACountIsShownAfterItsShortTextAnimation) {
    hud.SetDiamonds(0, 1234);
    EXPECT_EQ(hud.diamonds[0], 1234);
    Frame();
    Frame();
    EXPECT_NE(ShownText(hud, 0), "1234") << "still animating";
    Run(0.1);
    EXPECT_EQ(ShownText(hud, 0), "1234");
    // 1234 - 34 = 1200, and 1200 - 200 = 1000 before the first animation has run a frame. The text
    // must end on 1000, not on the 1200 of the earlier change.
    hud.AddDiamonds(0, -34);
    hud.AddDiamonds(0, -200);
    Run(0.12);
    EXPECT_EQ(ShownText(hud, 0), "1000") << "the later change wins";
    // The colours are 0 to 2, and an index past them throws instead of writing beyond the array.
    EXPECT_THROW(hud.SetDiamonds(3, 1), std::out_of_range);
}

TEST_F(DiamondsHUDTest, ACountShownAgainNeverFlashesOtherDigits) {
    ShowStored();
    ASSERT_EQ(ShownText(hud, 0), "0");
    hud.UpdateDiamondsTexts();
    // Looks at all the frames an animation would take, since a wrong digit could be gone again by
    // the end.
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ShownText(hud, i), "0") << "frame " << frame << ", colour " << i;
    }
}

// The counter shows stored counts, which may hold anything.
TEST_F(DiamondsHUDTest, ACountAtTheLimitStaysThereInsteadOfTurningNegative) {
    // 20 more would be 2147483660, which is 13 above the largest int, so the count stops at
    // 2147483647.
    hud.SetDiamonds(2, 2'147'483'640);
    hud.AddDiamonds(2, 20);
    EXPECT_EQ(hud.diamonds[2], 2'147'483'647);
    Run(0.2);
    EXPECT_EQ(ShownText(hud, 2), "2147483647");
}

TEST_F(DiamondsHUDTest, AddingNothingLeavesTheTextAlone) {
    // A marker no count could produce: if adding 0 started the animation, the text would turn into
    // "0".
    hud.diamondTexts[1]->SetText("untouched");
    hud.AddDiamonds(1, 0);
    Run(0.2);
    EXPECT_EQ(ShownText(hud, 1), "untouched");
    EXPECT_EQ(hud.diamonds[1], 0);
}

TEST_F(DiamondsHUDTest, AFlyingDiamondIsMadeUnderTheCounterAtAWorldPosition) {
    GameObject& flying = hud.CreateAnimDiamond(2, Vec3(321, 123, 0));
    EXPECT_EQ(flying.parent(), &hud.gameObject());
    EXPECT_EQ(flying.name, "FlyingDiamond2");
    // The counter is not at the origin, so this holds only if the position was set in world space
    // and not relative to the parent.
    EXPECT_FLOAT_EQ(flying.transform().position().x, 321);
    EXPECT_FLOAT_EQ(flying.transform().position().y, 123);
}

// The counter shows each colour leave as its flight lands; the store takes
// the whole price at once with the last landing.
TEST_F(DiamondsHUDTest, PayingEverythingShowsEachColourLandAndStoresThePriceWithTheLast) {
    Hold({2, 2, 2});
    ShowStored();
    ASSERT_TRUE(Pay({2, 2, 2}));
    EXPECT_EQ(Flights(hud), 3);
    // Colour i lands its flight time after the payment.
    auto landing = [](int colour) {
        return double(DiamondsHUDExtension::FLIGHT_SECONDS) +
               DiamondsHUDExtension::FLIGHT_SECONDS_PER_COLOUR * double(colour);
    };
    double now = 0;
    // Takes times since the payment and runs only the difference, so the checks can be written
    // against the landing times.
    auto runTo = [&](double t) {
        Run(t - now);
        now = t;
    };
    runTo(landing(0) / 2);
    // The flights were added to the counter last, so its last child is one of them.
    EXPECT_LT(hud.gameObject().children().back()->transform().localScale.x, 1.0f) << "the flights shrink";
    runTo(landing(0) - 0.04);
    EXPECT_EQ(Stored(), (std::array{2, 2, 2})) << "nothing is charged before the first landing";
    EXPECT_TRUE(calls.empty());
    const Vec3 red = hud.gameObject().Find("FlyingDiamond0")->transform().position();
    const Vec3 lock = locks[0]->transform().position();
    EXPECT_NEAR(red.x, lock.x, 2);
    EXPECT_NEAR(red.y, lock.y, 2);
    runTo(landing(0) + 0.06);
    EXPECT_EQ(hud.diamonds, (std::array{0, 2, 2}));
    // The first colour has left the counter but not the store: until the last landing the two
    // differ on purpose.
    EXPECT_EQ(Stored(), (std::array{2, 2, 2}));
    EXPECT_EQ(calls, (std::vector{0}));
    EXPECT_EQ(audio.CountPlayed(SPEND_CLIP), 1);
    runTo(landing(1) + 0.06);
    EXPECT_EQ(hud.diamonds, (std::array{0, 0, 2}));
    EXPECT_EQ(Stored(), (std::array{2, 2, 2}));
    EXPECT_EQ(calls, (std::vector{0, 1}));
    runTo(landing(2) + 0.06);
    EXPECT_EQ(Stored(), (std::array{0, 0, 0}));
    EXPECT_EQ(calls, (std::vector{0, 1, 2, 3}));
    Run(2 * DiamondsHUD::TEXT_ANIMATION_SECONDS);
    EXPECT_EQ(hud.diamonds, (std::array{0, 0, 0}));
    EXPECT_EQ(Shown(hud), (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(Flights(hud), 0);
    EXPECT_EQ(audio.CountPlayed(SPEND_CLIP), 3);
}

TEST_F(DiamondsHUDTest, AShortColourRefusesThePaymentAndNothingMoves) {
    // Only the third colour is short, 1 against 2, yet the first two are not touched either: a
    // payment goes through whole or not at all.
    Hold({5, 5, 1});
    ShowStored();
    EXPECT_FALSE(Pay({2, 2, 2}));
    EXPECT_EQ(Flights(hud), 0);
    Run(3);
    EXPECT_EQ(Stored(), (std::array{5, 5, 1}));
    EXPECT_EQ(Shown(hud), (std::array<std::string, 3>{"5", "5", "1"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(audio.CountPlayed(SPEND_CLIP), 0);
}

TEST_F(DiamondsHUDTest, AColourCostingNothingStillFliesAndCallsBackWithoutAChange) {
    Hold({0, 0, 5});
    ShowStored();
    ASSERT_TRUE(Pay({0, 0, 5}));
    EXPECT_EQ(Flights(hud), 3);
    // At 1.6 s the last diamond is still in the air and the 5 are still stored, though the colours
    // that cost nothing do not hold the charge back.
    Run(1.6);
    EXPECT_EQ(Stored(), (std::array{0, 0, 5}));
    Run(0.5);
    EXPECT_EQ(Stored(), (std::array{0, 0, 0}));
    EXPECT_EQ(calls, (std::vector{0, 1, 2, 3}));
    EXPECT_EQ(audio.CountPlayed(SPEND_CLIP), 3);
}

TEST_F(DiamondsHUDTest, AMissingEndPointIsRefusedBeforeAnythingMoves) {
    Hold({2, 2, 2});
    // An emptied reference stands for a lock that is gone. The check comes before any flight is
    // made, so the exception leaves nothing half done.
    locks[1].Reset();
    EXPECT_THROW(Pay({1, 1, 1}), std::invalid_argument);
    EXPECT_EQ(Flights(hud), 0);
    Run(2.5);
    EXPECT_EQ(Stored(), (std::array{2, 2, 2}));
}

// Nothing is bought then, so nothing may be paid: a partial charge was the
// player's loss.
TEST_F(DiamondsHUDTest, LeavingBeforeTheLastLandingChargesNothing) {
    Hold({3, 3, 3});
    ShowStored();
    ASSERT_TRUE(Pay({1, 1, 1}));
    // Falls between the second landing and the third, when the counter has already dropped two
    // colours and the store none.
    Run(1.7);
    EXPECT_EQ(calls, (std::vector{0, 1}));
    Destroy(hud.gameObject());
    Run(1.5);
    EXPECT_EQ(Stored(), (std::array{3, 3, 3}));
    EXPECT_EQ(calls, (std::vector{0, 1}));
}

TEST_F(DiamondsHUDTest, APaymentTheStoreRefusesBuysNothing) {
    test::TempDir dir;
    const auto file = dir.path / "prismrun.db";
    Prefs::SetCurrent(std::make_shared<SqliteStore>(file));
    Hold({3, 3, 3});
    ShowStored();
    ASSERT_TRUE(Pay({1, 1, 1}));
    // As a full disk would, from now on.
    sqlite3* db = nullptr;
    // The trigger is added after the payment was accepted, so it meets only the write at the last
    // landing. The rows exist since Hold, which is why it watches updates.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER full BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Run(2.2);
    EXPECT_EQ(Stored(), (std::array{3, 3, 3}));
    EXPECT_EQ(calls, (std::vector{0, 1, 2})) << "no 3: what was bought does not start";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "the store refused the payment"));
    // Lets go of the SQLite store before the folder it lies in is removed at the end of the test.
    Prefs::SetCurrent(nullptr);
}

TEST_F(DiamondsHUDTest, ACounterFollowingTheTimedRewardShowsItOnceStoredAndLetsGoWhenDestroyed) {
    Instantiate(*CDManagerTemplate());
    hud.gameObject().AddComponent<DiamondsHUDUpdate>();
    Hold({1, 2, 3});
    ShowStored();
    // Added to the held 1, 2 and 3 this gives 21, 2 and 8. The 1.4 s cover the one-second
    // cooldown, the manager's next check and the text animation.
    Timing().diamondsReward = {20, 0, 5};
    ASSERT_TRUE(ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(std::chrono::seconds(1)));
    Run(1.4);
    EXPECT_EQ(Stored(), (std::array{21, 2, 8}));
    EXPECT_EQ(hud.diamonds, (std::array{21, 2, 8}));
    EXPECT_EQ(Shown(hud), (std::array<std::string, 3>{"21", "2", "8"}));
    // The one listener is the follower on the counter. It has to leave with its object, or the
    // next finished cooldown would call into a destroyed one.
    EXPECT_EQ(Timing().onTickFinished.Count(), 1u);
    Destroy(hud.gameObject());
    Frame();
    EXPECT_EQ(Timing().onTickFinished.Count(), 0u);
}

}  // namespace
}  // namespace prism::test
