// The game-over screen as the main game builds it: a run ends, the screen
// scores it, converts its coins and offers an ad break, and the player
// leaves through its buttons as a tap would press them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/local_ad_panel.hpp"
#include "app/game_app_config.hpp"
#include "assets/diamonds_hud.hpp"
#include "frames.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/services/test_ad_banner.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "run_screen_fixture.hpp"
#include "scenes/templates/ad_manager_template.hpp"
#include "ui/game_over_hud_controller.hpp"
#include "ui/pickup_text.hpp"

namespace prism::test {
namespace {

using Colors = std::array<int, 3>;
using Phase = GameOverHUDController::Phase;
using Press = UIEventSystem::PressResult;
using Assets = PlayerAssetsCenter;
// Frames of one physics step: the conversion runs its delay after Over.
const int FRAMES_TO_CONVERSION = FramesFor(GameOverHUDController::COUNT_PICKUPS_DELAY, DT);
// Long enough for every flying diamond to land.
const int FRAMES_TO_LAND = FramesFor(GameOverHUDController::DIAMOND_FLIGHT_SECONDS * 1.2, DT);

Colors StoredDiamonds() { return Assets::GetPlayerDiamonds(); }
Colors StoredMaterials() { return Assets::GetColorMaterials(); }
// The tests call this after a first Frame and before Die, so the screen opens on savings the test
// has chosen. All three colours of both kinds are written, so a colour given as 0 is stored as 0
// and not left as it was.
void Store(const Colors& diamonds, const Colors& materials) {
    for (int c = 0; c < 3; ++c) {
        Assets::SetPlayerItem(Assets::DiamondKeys()[std::size_t(c)], diamonds[std::size_t(c)]);
        Assets::SetColorMaterials(c, materials[std::size_t(c)]);
    }
}

class GameOverTest : public RunScreenTest {
protected:
    // The score texts are compared word for word in English. This body runs after the screen
    // members below are initialised, so the language is set with the screen already found but
    // before the test's own steps.
    GameOverTest() { LocalizationManager::SetCurrentLanguage("en"); }

    // Runs until the player is on the ground, sets the run's tallies and ends it.
    void Die(const Colors& coins, float distance, std::vector<int> combos = {}) {
        Frame();
        RunUntilRunning();
        // The tallies replace whatever the run gathered, and no frame passes between here and the
        // death, so the screen scores exactly these numbers.
        pickup.pickups = coins;
        player.SetDistance(distance);
        player.SetAirCombos(std::move(combos));
        player.PlayerDead();
        // A fatal assertion leaves Die but not the test that called it, so after a failure here
        // the test's later checks still run.
        ASSERT_EQ(controller.State(), GameController::GameState::Over);
    }
    void RunToConversion() { Frames(FRAMES_TO_CONVERSION); }
    void RunUntilDone() {
        RunUntil([this] { return screen.phase() == Phase::Done; });
    }
    std::string Shown(const Ref<Text>& text) const { return text->PlainText(); }
    // The name must be a direct entry of Panel that carries a Button, since both lookups are
    // dereferenced without a check.
    Button& PanelButton(const char* name) const {
        return *screenObject.Find(std::string("Panel/") + name)->GetComponent<Button>();
    }
    // The press goes through the event system, which answers NotInteractable for a button that is
    // switched off. Calling a handler such as OnClickReplay directly passes this check by.
    Press Click(const char* name) const { return UIEventSystem::Current().PressButton(PanelButton(name)); }
    std::string SceneName() const { return screenObject.scene()->name(); }
    // The flying diamonds on their way now.
    int Flying() const {
        int n = 0;
        // A diamond being destroyed can still be listed among the children, so it is left out and
        // a landed one does not count as flying.
        for (const auto& child : hud().gameObject().children())
            if (child->name.starts_with("FlyingDiamond") && !child->IsDestroying()) ++n;
        return n;
    }
    DiamondsHUD& hud() const { return screen.diamondHud.Require(); }
    // The diamond HUD's own sound, played by the effect channel at each landing.
    int LandingSounds() const {
        // Clip and source must both match: the same clip played by another source is not a
        // landing.
        const std::string& clip = hud().gameObject().GetComponent<AudioSource>()->clip->name();
        return int(std::count_if(audio.played().begin(), audio.played().end(), [&](const NullAudio::PlayRecord& r) {
            return r.clip == clip && r.source == "AudioManager";
        }));
    }
    PickupText& counter() const { return screen.pickupsText.Require(); }
    // A counting step comes every countInterval of the counter.
    int FramesPerStep() const { return FramesFor(counter().countInterval, DT); }

    // Default initialisers run in the order of declaration and after the base fixture is built, so
    // `ui` is ready here and `screenObject` must stay above `screen`, which reads it.
    GameObject& screenObject = *ui.Find("GameOverHUD");
    GameOverHUDController& screen = *screenObject.GetComponent<GameOverHUDController>();
};

TEST_F(GameOverTest, HiddenWithItsMoreGamesButtonUntilTheRunIsOver) {
    Frame();
    EXPECT_FALSE(screenObject.activeSelf());
    EXPECT_EQ(screen.phase(), Phase::Hidden);
    EXPECT_FALSE(screen.score());
    EXPECT_EQ(screen.rankText->text(), "");
    RunUntilRunning();
    EXPECT_FALSE(screenObject.activeSelf());

    // No frame runs between the death and the checks below: the screen has to be open, and the
    // play HUD hidden, by the time PlayerDead returns.
    player.PlayerDead();
    EXPECT_TRUE(screenObject.activeInHierarchy());
    EXPECT_FALSE(Active("GamePlayHUD"));
    EXPECT_EQ(screen.phase(), Phase::Waiting);
    EXPECT_FALSE(screenObject.Find("Panel/MoreGameButton")->activeSelf());
    for (const char* name : {"HomeButton", "ReplayButton", "RankButton", "ShareButton"})
        EXPECT_TRUE(screenObject.Find(std::string("Panel/") + name)->activeInHierarchy()) << name;
    // The log keeps every trigger fired, so a size of one shows that the opening animation was
    // started once and not again by a second handler.
    const auto& triggers = screenObject.GetComponent<Animator>()->triggerLog();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].name, "GameOver");
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

// The score is the distance with its fraction cut off plus ten per combo action: 812.7 with combos
// 4 and 6 gives 812 + 10 * 10 = 912. The combo text shows the sum of the combos, here x10.
struct ScoreCase {
    float distance;
    std::vector<int> combos;
    int storedBest;
    int score;
    int best;
    const char* scoreText;
    const char* bestText;
    const char* comboText;
};

class GameOverScoreTest : public GameOverTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(GameOverScoreTest, ScoresTheWholeDistanceAndTenPointsPerComboActionAndKeepsTheBest) {
    const ScoreCase& c = GetParam();
    Frame();
    // A stored best of 0 in the table means that none is written, so those cases start without a
    // record.
    if (c.storedBest) Assets::SetBestScore(SceneName(), c.storedBest);
    Die({}, c.distance, c.combos);
    EXPECT_EQ(screen.score(), c.score);
    EXPECT_EQ(screen.bestScore(), c.best);
    EXPECT_EQ(Assets::GetBestScore(SceneName()), c.best);
    EXPECT_EQ(Shown(screen.distanceText), c.scoreText);
    EXPECT_EQ(Shown(screen.bestDistanceText), c.bestText);
    EXPECT_EQ(Shown(screen.comboText), c.comboText);
}

// The best is the larger of the stored one and the new score: 40 + 5 * 10 = 90 leaves 500
// standing. Reaching the best is enough for a record, so even a run of score 0 is one when nothing
// was stored.
INSTANTIATE_TEST_SUITE_P(
    Runs, GameOverScoreTest,
    ::testing::Values(ScoreCase{812.7f, {4, 6}, 0, 912, 912, "Score 912", "New Record!", "Combo x10"},
                      ScoreCase{55.9f, {}, 0, 55, 55, "Score 55", "New Record!", "No Combo"},
                      // A tie with the stored best is a record too.
                      ScoreCase{100.2f, {}, 100, 100, 100, "Score 100", "New Record!", "No Combo"},
                      ScoreCase{40.5f, {5}, 500, 90, 500, "Score 90", "Best 500", "Combo x5"},
                      ScoreCase{0.0f, {}, 0, 0, 0, "Score 0", "New Record!", "No Combo"}));

// For each colour the run's coins and the stored materials are added up; every full ten becomes a
// diamond and the remainder is the rest. 7 coins on 5 stored make 12, so one diamond and a rest of
// 2. A flight starts whenever the falling count reaches a multiple of ten, here at 10.
struct ConversionCase {
    const char* name;
    Colors coins;
    Colors storedMaterials;
    // (colour, value) at which each flight starts, in order.
    std::vector<std::pair<int, int>> flights;
    Colors diamondsMade;
    Colors rest;
};

class GameOverConversionTest : public GameOverTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(GameOverConversionTest, CountsDownToTheRestWithOneFlightPerDiamondMade) {
    const ConversionCase& c = GetParam();
    Frame();
    // Different counts per colour, none of them made by this run, show that the conversion adds to
    // what was there and does not mix up the colours.
    const Colors diamondsBefore{3, 1, 0};
    Store(diamondsBefore, c.storedMaterials);
    Die(c.coins, 10);
    // While the screen waits, the counter shows the run's coins alone. The stored materials join
    // them when the count begins, as checked further down.
    EXPECT_EQ(counter().pickups, c.coins);
    EXPECT_EQ(hud().diamonds, diamondsBefore);

    // Stopping one frame short pins the delay from both sides: still Waiting here, Counting after
    // the next frame.
    Frames(FRAMES_TO_CONVERSION - 1);
    EXPECT_EQ(screen.phase(), Phase::Waiting);
    EXPECT_EQ(StoredMaterials(), c.storedMaterials) << "nothing is converted before two seconds";
    EXPECT_EQ(StoredDiamonds(), diamondsBefore);

    Frame();
    ASSERT_EQ(screen.phase(), Phase::Counting);
    // The whole conversion is stored when the count starts.
    Colors total{}, expected{};
    // The colours count down side by side, one coin per step, so the colour with the most coins to
    // turn into diamonds sets the length. With totals 21, 4 and 40 and rests 1, 4 and 0 that is 40
    // steps.
    int longest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        total[i] = c.coins[i] + c.storedMaterials[i];
        expected[i] = diamondsBefore[i] + c.diamondsMade[i];
        longest = std::max(longest, total[i] - c.rest[i]);
    }
    EXPECT_EQ(counter().pickups, total);
    EXPECT_EQ(StoredDiamonds(), expected);
    EXPECT_EQ(StoredMaterials(), c.rest);
    EXPECT_EQ(hud().diamonds, diamondsBefore) << "the counters rise as the flights land";
    // From here until Done the two buttons that leave the screen refuse a tap, although the new
    // amounts are already stored.
    EXPECT_EQ(Click("HomeButton"), Press::NotInteractable);
    EXPECT_EQ(Click("ReplayButton"), Press::NotInteractable);

    std::vector<std::pair<int, int>> flights;
    int flying = 0;
    // Runs after the screen's own handler, which starts the flights.
    counter().onCounting.Add(this, [&](int index, int value, int) {
        // A rise in the number of flying diamonds marks a start. The number is refreshed at every
        // call, so landings in between lower it and the next start shows as a rise again.
        if (Flying() > flying) flights.emplace_back(index, value);
        flying = Flying();
    });
    // The count ends one step after the longest colour arrived.
    Frames(FramesPerStep() * (longest + 1) - 1);
    // With 12 counting down to 2, `longest` is 10 and the count takes 11 steps. One frame before
    // the end of the eleventh it must still be running. With nothing to convert, the single extra
    // step is all there is.
    EXPECT_EQ(screen.phase(), Phase::Counting);
    Frame();
    EXPECT_EQ(screen.phase(), Phase::Done);
    EXPECT_EQ(counter().pickups, c.rest);
    EXPECT_EQ(flights, c.flights);
    EXPECT_EQ(PanelButton("HomeButton").interactable, true);
    EXPECT_EQ(PanelButton("ReplayButton").interactable, true);

    // The last flight may start on one of the final steps, so diamonds can still be in the air
    // when the phase is Done.
    Frames(FRAMES_TO_LAND);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(hud().diamonds, expected) << "one diamond shown per landing";
    EXPECT_EQ(LandingSounds(), int(c.flights.size()));
    EXPECT_EQ(StoredDiamonds(), expected) << "the landings only show";
    EXPECT_EQ(StoredMaterials(), c.rest);
    const bool countingSounded = std::any_of(audio.played().begin(), audio.played().end(),
                                             [](const auto& r) { return r.source == "UI/GameOverHUD/Pickups"; });
    // A count that has no coin to take off, as with nine blue or no coins at all, makes no
    // counting sound.
    EXPECT_EQ(countingSounded, longest > 0);
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

// In AllColours the totals are 21, 4 and 40. Red reaches 20 on step 1 and 10 on step 11, blue
// reaches 30, 20, 10 and 0 on steps 10, 20, 30 and 40, and yellow never reaches a multiple of ten.
// That gives the mixed order of the flights. The case names become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Coins, GameOverConversionTest,
    ::testing::Values(
        ConversionCase{"SevenRedOnFiveStored", {7, 0, 0}, {5, 0, 0}, {{0, 10}}, {1, 0, 0}, {2, 0, 0}},
        // Finishes on its first step.
        ConversionCase{"NineBlueAlone", {0, 0, 9}, {0, 0, 0}, {}, {0, 0, 0}, {0, 0, 9}},
        ConversionCase{"TwentyThreeYellow", {0, 23, 0}, {0, 0, 0}, {{1, 20}, {1, 10}}, {0, 2, 0}, {0, 3, 0}},
        ConversionCase{"TwentyRedEndAtZero", {20, 0, 0}, {0, 0, 0}, {{0, 10}, {0, 0}}, {2, 0, 0}, {0, 0, 0}},
        ConversionCase{"NoCoins", {0, 0, 0}, {0, 0, 0}, {}, {0, 0, 0}, {0, 0, 0}},
        ConversionCase{"AllColours",
                       {15, 4, 31},
                       {6, 0, 9},
                       {{0, 20}, {2, 30}, {0, 10}, {2, 20}, {2, 10}, {2, 0}},
                       {2, 0, 4},
                       {1, 4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverTest, WithoutAValidCoinsPerDiamondEveryCoinStaysAMaterial) {
    Frame();
    // The rate is spoilt before the death, so the conversion meets it. No diamond can be worked
    // out from a rate of 0; red ends as 17 + 5 = 22 materials, and the count still has to reach
    // Done.
    screen.colorMaterialPerDiamonds = 0;
    Store({1, 1, 1}, {5, 0, 0});
    Die({17, 0, 2}, 10);
    RunToConversion();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "colorMaterialPerDiamonds is 0"));
    EXPECT_EQ(StoredMaterials(), (Colors{22, 0, 2}));
    EXPECT_EQ(StoredDiamonds(), (Colors{1, 1, 1}));
    RunUntilDone();
    EXPECT_EQ(counter().pickups, (Colors{22, 0, 2}));
    EXPECT_EQ(Flying(), 0);
}

// A diamond count the store holds as text (a damaged store) is kept as it is:
// no diamonds of that colour can be stored, so its coins all stay materials.
TEST_F(GameOverTest, ADiamondCountOfTheWrongKindKeepsItsColoursCoinsAsMaterials) {
    Frame();
    Store({1, 1, 1}, {5, 0, 0});
    // This replaces the red 1 that Store has just written. Read as a number the text counts as 0,
    // which is why red is expected as 0 below while the text itself stays. Blue is converted as
    // usual: 12 coins add one diamond to the 1 stored and leave 2.
    Prefs::SetString("Default:diamond_0", "lots");
    Die({17, 0, 12}, 10);
    RunToConversion();
    EXPECT_EQ(Prefs::GetString("Default:diamond_0"), "lots");
    EXPECT_EQ(StoredMaterials(), (Colors{22, 0, 2}));
    EXPECT_EQ(StoredDiamonds(), (Colors{0, 1, 2}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Default:diamond_0 holds the text \"lots\", not a count"));
}

TEST_F(GameOverTest, ARepeatedOverConvertsTheRunOnce) {
    Die({23, 0, 0}, 10);
    // The game is declared over again once during the wait and once after the count has begun. 23
    // coins must still give 2 diamonds and 3 materials, where a second conversion would change the
    // stored amounts.
    controller.GameOver();
    RunToConversion();
    controller.GameOver();
    RunUntilDone();
    Frames(FRAMES_TO_LAND);
    EXPECT_EQ(StoredDiamonds(), (Colors{2, 0, 0}));
    EXPECT_EQ(StoredMaterials(), (Colors{3, 0, 0}));
    // Asking for the count directly after it is done is refused with a warning and leaves the
    // store alone.
    screen.CountPickups();
    EXPECT_EQ(StoredDiamonds(), (Colors{2, 0, 0}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "converted already"));
}

// Leaving before the conversion ran would lose the run's coins: it is stored
// as the player leaves, exactly as the count would have stored it.
class GameOverLeaveEarlyTest : public GameOverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameOverLeaveEarlyTest, LeavingBeforeTheConversionStoresItAtOnce) {
    bool homeBuilt = false, replayBuilt = false;
    SceneManager::Register("Home", [&](Scene&) { homeBuilt = true; });
    Frame();
    // The running scene's name gets a builder that just raises a flag, so a replay can be seen
    // without building the game again.
    SceneManager::Register(SceneName(), [&](Scene&) { replayBuilt = true; });
    Store({1, 1, 1}, {5, 0, 0});
    Die({23, 4, 0}, 10);
    Frames(FRAMES_TO_CONVERSION / 2);
    ASSERT_EQ(screen.phase(), Phase::Waiting);

    ASSERT_EQ(Click(GetParam()), Press::Pressed);
    // Red is 23 + 5 = 28, so two diamonds join the stored one and 8 coins remain. The 4 yellow
    // coins are too few for a diamond and become materials.
    EXPECT_EQ(StoredDiamonds(), (Colors{3, 1, 1}));
    EXPECT_EQ(StoredMaterials(), (Colors{8, 4, 0}));
    EXPECT_EQ(hud().diamonds, (Colors{3, 1, 1})) << "the counters show what is stored";
    Frame();
    EXPECT_EQ(std::string(GetParam()) == "HomeButton" ? homeBuilt : replayBuilt, true);
    // This runs past the moment at which the delayed conversion would have come, to show that
    // leaving cancelled it or left it nothing to do.
    Frames(FRAMES_TO_CONVERSION + FRAMES_TO_LAND);
    EXPECT_EQ(StoredDiamonds(), (Colors{3, 1, 1})) << "and it is not converted again";
    EXPECT_EQ(StoredMaterials(), (Colors{8, 4, 0}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverLeaveEarlyTest, ::testing::Values("HomeButton", "ReplayButton"));

TEST_F(GameOverTest, AScreenThatGoesAwayBeforeConvertingKeepsTheRunsCoins) {
    Die({0, 0, 12}, 10);
    Frames(10);
    // No button is pressed here: the whole UI is destroyed during the wait, and the frame after it
    // lets the destruction take place. The 12 blue coins must still arrive as one diamond and 2
    // materials.
    Destroy(ui);
    Frame();
    EXPECT_EQ(StoredDiamonds(), (Colors{0, 0, 1}));
    EXPECT_EQ(StoredMaterials(), (Colors{0, 0, 2}));
}

TEST_F(GameOverTest, ReplayDuringTheCountShowsTheStoredDiamondsThenReloadsTheScene) {
    bool rebuilt = false;
    Frame();
    const std::string scene = SceneName();
    SceneManager::Register(scene, [&](Scene&) { rebuilt = true; });
    Store({3, 0, 0}, {0, 0, 0});
    Die({23, 0, 0}, 10);
    RunToConversion();
    Frames(FramesPerStep() * 2);
    ASSERT_TRUE(counter().IsCounting());
    ASSERT_EQ(Click("ReplayButton"), Press::NotInteractable) << "a tap cannot replay while the coins count";
    EXPECT_EQ(hud().diamonds, (Colors{3, 0, 0}));

    // The tap was refused, so the handler is called directly to check what it does in mid-count.
    // Two steps have taken the counter from 23 to 21, and it stays there while the HUD jumps from
    // 3 to the stored 5.
    screen.OnClickReplay();
    EXPECT_FALSE(counter().IsCounting());
    EXPECT_EQ(hud().diamonds, (Colors{5, 0, 0})) << "the stored final counts";
    EXPECT_EQ(counter().pickups, (Colors{21, 0, 0})) << "the count stops where it stands";
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Analytics: Replay"));
    Frame();
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), scene);
    EXPECT_EQ(StoredDiamonds(), (Colors{5, 0, 0}));
    EXPECT_EQ(StoredMaterials(), (Colors{3, 0, 0}));
}

TEST_F(GameOverTest, ShareCopiesTheShareTextAndOpensTheShareSheetAtAnyTime) {
    Die({30, 0, 0}, 10);
    // The first share comes during the wait and the second during the count, so two sheets are
    // expected. Unlike Home and Replay, Share and Rank stay open while the coins count.
    ASSERT_EQ(Click("ShareButton"), Press::Pressed);
    RunToConversion();
    ASSERT_EQ(screen.phase(), Phase::Counting);
    EXPECT_EQ(Click("ShareButton"), Press::Pressed);
    EXPECT_EQ(Click("RankButton"), Press::Pressed);
    EXPECT_EQ(Clipboard::GetText(), GameAppConfig::shareText());
    ASSERT_EQ(ShareSheet::Shares().size(), 2u);
    EXPECT_EQ(ShareSheet::Shares()[0].text, GameAppConfig::shareText());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Analytics: ClickShare"));
}

// The ad break after the count, with the game's own ad manager and test ad networks.
struct AdBreakCase {
    // `counter` is the number of the break about to come and `counterAfter` is one more, also when
    // the break shows nothing. `shown` lists full-screen ads as network and kind; banners are
    // checked apart.
    int counter;
    bool adsSuppressed;
    bool crossPromotion;
    std::vector<std::string> shown;
    int counterAfter;
};

class GameOverAdBreakTest : public GameOverTest, public ::testing::WithParamInterface<AdBreakCase> {
protected:
    static std::vector<std::string> FullScreenAdsShown() {
        std::vector<std::string> out;
        for (const auto& ad : TestAds::Shown())
            if (ad.kind != "banner") out.push_back(ad.network + " " + ad.kind);
        return out;
    }
};

TEST_P(GameOverAdBreakTest, TheFifthAndTenthBreaksOfferACrossPromotionAdFirst) {
    const AdBreakCase& c = GetParam();
    AdManager::SetIsNoAdVersion(c.adsSuppressed);
    Instantiate(*AdManagerTemplate());
    // The counter is static and shared by all breaks, so it is set before the death to choose
    // which break this game over becomes.
    AdManagerExtensionNormalInsertAds::tryShowAdTimes = c.counter;
    Die({5, 0, 0}, 10);
    RunToConversion();
    EXPECT_EQ(FindObjectOfType<TestAdBanner>() != nullptr, !c.adsSuppressed) << "a banner while the screen is open";
    RunUntilDone();
    Frame();
    EXPECT_EQ(FindObjectOfType<LocalAdPanel>() != nullptr, c.crossPromotion);
    EXPECT_EQ(FullScreenAdsShown(), c.shown);
    EXPECT_EQ(AdManagerExtensionNormalInsertAds::tryShowAdTimes, c.counterAfter);
    if (c.crossPromotion) {
        EXPECT_EQ(FindObjectOfType<TestAdBanner>(), nullptr) << "the banner makes way";
    }
}

// Breaks 5 and 10 open the cross-promotion panel in place of a network ad, break 3 is an
// interstitial turn, and break 1 shows nothing. With ads suppressed the fifth break shows nothing
// either, yet the counter still moves on to 6.
INSTANTIATE_TEST_SUITE_P(
    Breaks, GameOverAdBreakTest,
    ::testing::Values(AdBreakCase{5, false, true, {}, 6}, AdBreakCase{10, false, true, {}, 11},
                      // Suppressed ads: no cross-promotion, and the fifth break is no turn.
                      AdBreakCase{5, true, false, {}, 6},
                      AdBreakCase{3, false, false, {"AdMob interstitial"}, 4},
                      AdBreakCase{1, false, false, {}, 2},
                      // From the sixteenth break on: video turns every 7th, interstitials every 5th.
                      AdBreakCase{16, false, false, {}, 17},
                      AdBreakCase{20, false, false, {"AdMob interstitial"}, 21}));

}  // namespace
}  // namespace prism::test
