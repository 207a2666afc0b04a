// The checkpoint selection screen in the real checkpoint scene: what it
// shows and selects on entry, how it consumes a run's result (the stored
// progress, the total score, the notice, the unlock six seconds later), and
// the paid start with its refusal at a shortfall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_cd_panel.hpp"
#include "assets/item_cd_manager.hpp"
#include "assets/player_assets_center.hpp"
#include "assets/reward_anim_panel.hpp"
#include "audio/audio_manager.hpp"
#include "modes/check_point_button.hpp"
#include "modes/check_point_status.hpp"
#include "modes/scene_check_point_base.hpp"
#include "modes/select_check_point_panel.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "player/player_controller.hpp"
#include "scenes/check_point_scene.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "ui/game_play_hud_controller.hpp"

namespace prism {
namespace {

using Panel = SelectCheckPointPanel;
constexpr float DT = 1.0f / 60;
using Amounts = std::array<int, 3>;

// Each test runs the real scene against prefs held in memory and a null audio device that can be
// asked which sounds were played. The order matters: stored statuses, diamonds and Panel::result
// are set first and Enter comes after them, since the tests check what the screen makes of them on
// entry.
class SelectCheckPointPanelTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the engine and its audio already
    // exist when the scenes are registered and the mode is entered.
    SelectCheckPointPanelTest() {
        Prefs::SetCurrent(std::make_shared<MemoryStore>());
        AudioManager::ForgetCachedState();
        AudioManager::SetSoundVolume(1);
        Screen::SetSize(1280, 720);
        Log::Clear();
        // The result is a static of the panel and outlives a scene, which is how a run hands it
        // over; clearing it keeps one test's run out of the next.
        Panel::result = {};
        RegisterScenes();
        CreatePreloads();
        // The level names, from a first visit to the mode.
        Enter();
        // Names are collected in button order, so names[i] is the level behind Button(i)
        // throughout the tests.
        for (const Ref<CheckPointButton>& button : panel().CheckPointButtons()) names.push_back(button->checkPointName());
        // Whatever that first visit stored is wiped again, so a test begins with empty prefs and
        // must call Enter to see the screen in that state.
        Prefs::Current().DeleteAll();
    }
    // The result and the screen size are static state that would carry over into later tests of
    // the same process.
    ~SelectCheckPointPanelTest() override {
        Panel::result = {};
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }

    // Loads the mode's scene and runs its first frame.
    void Enter() {
        SceneManager::LoadScene(CHECK_POINT_SCENE_NAME);
        engine.Frame(DT);
        engine.Frame(DT);
    }
    void Seconds(double seconds) { engine.RunSeconds(seconds, DT); }
    // Passing true also finds a hidden panel. The pointer is dereferenced unchecked, so this is
    // for use while the checkpoint scene is loaded; tests that expect the panel to be gone call
    // FindObjectOfType themselves.
    Panel& panel() const { return *FindObjectOfType<Panel>(true); }
    CheckPointButton& Button(std::size_t i) const { return *panel().CheckPointButtons().at(i); }
    // Presses go through the UI event system rather than calling a handler directly. Tests that
    // press something expected to have no effect ignore the returned result and check the state
    // instead.
    UIEventSystem::PressResult Press(prism::Button& button) { return UIEventSystem::Current().PressButton(button); }
    UIEventSystem::PressResult Press(std::size_t level) {
        return Press(*Button(level).gameObject().GetComponent<prism::Button>());
    }
    // The "(hidden)" marker separates a label that is not on screen from one that is shown with
    // empty text; several tests expect exactly the empty string.
    std::string Shown(const Ref<Text>& text) const {
        return text->gameObject().activeInHierarchy() ? text->PlainText() : "(hidden)";
    }
    // Progress is a fraction, with 1 meaning finished. Fields not passed are stored as zero, so a
    // call replaces an earlier star count or score of that level.
    void StoreStatus(std::size_t level, float finished, int stars = 0, int score = 0) {
        CheckPointStatus status(names.at(level));
        status.finished = finished;
        status.finishedStar = stars;
        status.score = score;
        status.Store();
    }
    // Counts are written straight to the stored items, in the order of DiamondKeys, so no flight
    // animation or reward panel is involved.
    static void SetDiamonds(const Amounts& counts) {
        for (std::size_t i = 0; i < counts.size(); ++i)
            PlayerAssetsCenter::SetPlayerItem(PlayerAssetsCenter::DiamondKeys()[i], counts[i]);
    }
    // The scene reloaded after a run of level `level` that left this result.
    void ReturnFromRun(std::size_t level, float finished, int stars, int score, float originFinished = 0,
                       Amounts reward = {}) {
        // The initialiser is positional and its order differs from the parameters: the progress
        // before the run comes ahead of the progress reached. The empty second entry is the extra
        // reward.
        Panel::result = {reward, {}, originFinished, finished, stars, score, names.at(level)};
        Enter();
    }
    int Errors() const { return Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error); }

    // The engine must stay declared before the audio reference, whose initialiser installs the
    // device on it.
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    std::vector<std::string> names;
};

TEST_F(SelectCheckPointPanelTest, AFirstEntrySelectsAndPreviewsTheFirstLevelWithOnlyItOpen) {
    Enter();
    Panel& screen = panel();
    // This is a fatal assertion because the tests index levels as high as Button(9) and would
    // otherwise reach past the list.
    ASSERT_GE(screen.CheckPointButtons().size(), 12u);
    for (std::size_t i = 1; i < screen.CheckPointButtons().size(); ++i)
        EXPECT_LT(std::stoi(Button(i - 1).nameTextString), std::stoi(Button(i).nameTextString)) << "numeric order";
    EXPECT_EQ(screen.SelectedCheckPointButton(), &Button(0));
    EXPECT_TRUE(Button(0).Selected());
    ASSERT_NE(screen.LoadedRoad(), nullptr);
    EXPECT_EQ(screen.LoadedRoad()->name, names[0]);
    EXPECT_TRUE(Button(0).IsUnloacked());
    for (std::size_t i = 1; i < names.size(); ++i) {
        // With nothing stored, no level has been finished, so just the first one is open.
        EXPECT_FALSE(Button(i).IsUnloacked()) << names[i];
        EXPECT_FALSE(Button(i).gameObject().Find("Text")->activeSelf()) << "a locked button shows no label";
    }
    EXPECT_EQ(Shown(screen.statusText), "0%");
    EXPECT_FALSE(screen.finishStarsContainer->activeInHierarchy());
    // The tips label is on screen but empty: there was no run, so there is no record to announce.
    EXPECT_EQ(Shown(screen.tipsText), "");
    EXPECT_EQ(Shown(screen.scoreText), "Total score 0");
    // The player already exists in the scene while the selection screen is up, so the search has
    // to include inactive objects.
    EXPECT_FALSE(FindObjectOfType<PlayerController>(true)->gameObject().activeSelf()) << "hidden until a level starts";
    EXPECT_FALSE(screen.rewardPanel->gameObject().activeSelf());
    EXPECT_EQ(Panel::selectedCheckPointName(), names[0]);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SelectCheckPointPanelTest, AClickSelectsAnOpenLevelAndNeverALockedOne) {
    // Finishing the first level opens the second; the second is left at 0.456, which keeps the
    // third locked.
    StoreStatus(0, 1, 2);
    StoreStatus(1, 0.456f);
    Enter();
    EXPECT_EQ(Shown(panel().statusText), "") << "a finished level shows its stars instead";
    EXPECT_EQ(Press(1), UIEventSystem::PressResult::Pressed);
    EXPECT_EQ(panel().SelectedCheckPointButton(), &Button(1));
    EXPECT_FALSE(Button(0).Selected());
    EXPECT_EQ(Panel::selectedCheckPointName(), names[1]);
    // 0.456 is 45.6 percent and the label cuts the fraction off; rounding would show 46%.
    EXPECT_EQ(Shown(panel().statusText), "45%");
    engine.Frame(DT);
    EXPECT_EQ(panel().LoadedRoad()->name, names[1]);
    std::vector<SceneCheckPointBase*> roads;
    engine.FindObjectsOfType(roads);
    // Selecting another level must replace the preview road, not add a second one to the scene.
    EXPECT_EQ(roads.size(), 1u) << "the earlier preview is gone";

    Press(2);
    EXPECT_EQ(panel().SelectedCheckPointButton(), &Button(1)) << "level 3 is locked";
    Press(0);
    EXPECT_TRUE(panel().finishStarsContainer->activeInHierarchy());
    const auto& stars = panel().finishStars;
    for (std::size_t i = 0; i < 3; ++i) {
        // The array holds six images: 0 to 2 are the earned stars and 3 to 5 their unearned
        // counterparts. With two stars, images 0, 1 and 5 are on, so each position shows exactly
        // one of its pair.
        EXPECT_EQ(stars[i]->gameObject().activeSelf(), i < 2) << "earned star " << i + 1;
        EXPECT_EQ(stars[i + 3]->gameObject().activeSelf(), i >= 2) << "unearned star " << i + 1;
    }
}

TEST_F(SelectCheckPointPanelTest, AStoredSelectionOfALockedLevelSelectsNothingAndStartDoesNothing) {
    // Five of each kind is the full price, so the missing selection is what stops the start, not a
    // shortfall.
    SetDiamonds({5, 5, 5});
    Panel::SetSelectedCheckPointName(names[3]);
    Enter();
    // A stored name that points at a locked level does not fall back to the first level; the
    // screen stays without selection and preview.
    EXPECT_EQ(panel().SelectedCheckPointButton(), nullptr);
    EXPECT_EQ(panel().LoadedRoad(), nullptr);
    Press(*panel().startButton);
    // Three seconds is longer than the roughly two a paid start needs, so a start or a charge
    // would have shown by now.
    Seconds(3);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (Amounts{5, 5, 5}));
    EXPECT_NE(FindObjectOfType<Panel>(), nullptr);
}

TEST_F(SelectCheckPointPanelTest, ARunRaisesOnlyWhatItBeatAndAnnouncesANewRecord) {
    struct Case {
        const char* why;
        float stored, run;
        int storedStars, runStars;
        float after;
        int starsAfter;
        const char* tips;
    } cases[] = {
        {"a worse run changes nothing", 0.8f, 0.6f, 0, 0, 0.8f, 0, ""},
        {"a longer run is stored", 0.8f, 0.9f, 0, 0, 0.9f, 0, "New Record!"},
        {"more stars on a finished level", 1, 1, 1, 2, 1, 2, "New Record!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // This overwrites what the previous case left in the store, so the rows do not depend on
        // each other.
        StoreStatus(4, c.stored, c.storedStars);
        // The score is zero in each case, so a record here can come only from progress or stars.
        ReturnFromRun(4, c.run, c.runStars, 0, c.stored);
        const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus(names[4]);
        EXPECT_EQ(status.finished, c.after);
        EXPECT_EQ(status.finishedStar, c.starsAfter);
        EXPECT_EQ(Shown(panel().tipsText), c.tips);
        // If the result stayed set, the next entry would process the same run a second time.
        EXPECT_FALSE(Panel::result.HasResult()) << "the result is consumed by the first frame";
    }
}

TEST_F(SelectCheckPointPanelTest, TheTotalScoreAddsEachLevelsBestOnce) {
    StoreStatus(1, 1, 3, 100);
    // The total is kept apart from the level scores, so it is set here to match the 100 stored for
    // the second level.
    Panel::SetCheckPointScore(100);
    ReturnFromRun(0, 1, 3, 300);
    // The first level had no score, so its whole 300 is added to the 100 already there.
    EXPECT_EQ(Panel::CheckPointScore(), 400);
    EXPECT_EQ(CheckPointStatus::GetCheckPointStatus(names[0]).score, 300);
    EXPECT_EQ(Shown(panel().scoreText), "Total score 400");
    EXPECT_EQ(Shown(panel().tipsText), "New Record!");

    // A run of 250 is below the level's best of 300, so neither the best nor the total moves;
    // adding each run's score would give 650.
    ReturnFromRun(0, 1, 3, 250, 1);
    EXPECT_EQ(Panel::CheckPointScore(), 400);
    EXPECT_EQ(CheckPointStatus::GetCheckPointStatus(names[0]).score, 300);
    EXPECT_EQ(Shown(panel().tipsText), "");
}

TEST_F(SelectCheckPointPanelTest, AFirstFinishOpensTheNextLevelSixSecondsLaterWithItsSound) {
    ReturnFromRun(0, 1, 1, 120, 0.5f, {3, 0, 2});
    CheckPointButton& next = Button(1);
    EXPECT_FALSE(next.IsUnloacked());
    // The finish is already stored, yet the next level is held back as the pending unlock until
    // its animation has played.
    EXPECT_EQ(panel().NewUnlockCheckPoint(), &next);
    Seconds(5.9);
    EXPECT_FALSE(next.IsUnloacked());
    EXPECT_EQ(audio.CountPlayed("Unlock"), 0);
    // This brings the wait to about 6.2 seconds: the sound has started and the lock is partway
    // through shrinking, but the level is not open yet.
    Seconds(0.3);
    EXPECT_EQ(audio.CountPlayed("Unlock"), 1);
    EXPECT_LT(next.locked->transform().localScale.x, 1) << "the lock shrinks away";
    EXPECT_FALSE(next.IsUnloacked());
    Seconds(1);
    EXPECT_TRUE(next.IsUnloacked());
    // The lock's scale is restored after the shrink, so the object is back at full size for later
    // use.
    EXPECT_EQ(next.locked->transform().localScale, Vec3::one());
    EXPECT_EQ(panel().NewUnlockCheckPoint(), nullptr);
    EXPECT_FALSE(Button(2).IsUnloacked());

    // The result was consumed on the earlier entry, so this one has just the stored status to go
    // by and plays no unlock.
    Enter();
    EXPECT_TRUE(Button(1).IsUnloacked()) << "on a later visit it is simply open";
    EXPECT_EQ(panel().NewUnlockCheckPoint(), nullptr);
    EXPECT_EQ(Errors(), 0);
}

// Below one star a finish still opens the next level.
TEST_F(SelectCheckPointPanelTest, AFinishWithoutStarsOpensTheNextLevelToo) {
    ReturnFromRun(0, 1, 0, 60);
    EXPECT_EQ(panel().NewUnlockCheckPoint(), &Button(1));
    EXPECT_EQ(CheckPointStatus::GetCheckPointStatus(names[0]).finished, 1);
    // The star row appears because the level is finished, even though none of its earned stars is
    // lit.
    EXPECT_TRUE(panel().finishStarsContainer->activeInHierarchy());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(panel().finishStars[i]->gameObject().activeSelf());
}

TEST_F(SelectCheckPointPanelTest, TheRunsDiamondsFlyInAndStartWaitsForThem) {
    SetDiamonds({1, 1, 1});
    Panel::result = {{4, 0, 2}, {3, 3, 3}, 0, 1, 3, 200, names[0]};
    Enter();
    RewardAnimPanel& reward = *panel().rewardPanel;
    EXPECT_TRUE(reward.gameObject().activeSelf());
    EXPECT_EQ(reward.reward, (Amounts{4, 0, 2}));
    EXPECT_EQ(reward.extra, (Amounts{3, 3, 3}));
    EXPECT_FALSE(panel().startButton->interactable) << "until the reward animation is over";
    Seconds(6);
    // Both parts of the reward are paid on top of the balance: 1+4+3, 1+0+3 and 1+2+3 give 8, 4
    // and 6.
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (Amounts{8, 4, 6}));
    EXPECT_TRUE(panel().startButton->interactable);
}

TEST_F(SelectCheckPointPanelTest, AShortfallRefusesTheStartAndOpensTheTimedRewardOffer) {
    // The first kind is one short of the price of five while the others have plenty, so a charge
    // made kind by kind would show in the counts.
    SetDiamonds({4, 9, 9});
    Enter();
    Press(*panel().startButton);
    Seconds(2.5);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (Amounts{4, 9, 9}));
    EXPECT_NE(FindObjectOfType<DiamondsCDPanel>(), nullptr);
    EXPECT_TRUE(ItemCDManager::GetProcessor<DiamondTimingRewardProcessor>()->Ticking);
    EXPECT_TRUE(panel().startButton->gameObject().activeInHierarchy());
    EXPECT_NE(panel().LoadedRoad(), nullptr) << "the preview stays";
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SelectCheckPointPanelTest, APaidStartFliesThreeDiamondsAndStartsTheLevelWhenTheLastLands) {
    SetDiamonds({5, 5, 5});
    Enter();
    Press(*panel().startButton);
    // From the press on, the start, home, rank and level buttons are out of reach, so the player
    // cannot leave, pay twice or change level while the diamonds fly.
    EXPECT_FALSE(panel().startButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel().homeButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel().rankButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(Button(0).gameObject().GetComponent<prism::Button>()->interactable);
    Seconds(1.9);
    ASSERT_NE(FindObjectOfType<Panel>(), nullptr) << "the last diamond is still in the air";
    Seconds(0.2);
    // This search skips inactive objects, so it holds whether the panel is hidden or destroyed.
    EXPECT_EQ(FindObjectOfType<Panel>(), nullptr);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (Amounts{0, 0, 0}));
    EXPECT_TRUE(FindObjectOfType<PlayerController>(true)->gameObject().activeSelf());
    std::vector<SceneCheckPointBase*> roads;
    engine.FindObjectsOfType(roads);
    ASSERT_EQ(roads.size(), 1u) << "the preview made way for the played road";
    EXPECT_EQ(roads[0]->PlayingCheckPoint().checkPointName, names[0]);
    // The HUD counts against the pickups of the road being played, so both must describe the same
    // level.
    EXPECT_EQ(FindObjectOfType<GamePlayHUDController>(true)->tasks, roads[0]->PlayingCheckPoint().pickups);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SelectCheckPointPanelTest, RankOpensTheCheckpointBoardAndHomeLeavesTheMode) {
    Enter();
    Press(*panel().rankButton);
    engine.Frame(DT);
    const CustomLeaderboardPanel* board = FindObjectOfType<CustomLeaderboardPanel>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Log::Contains(Panel::OPEN_LEADERBOARD_EVENT));
    EXPECT_FALSE(panel().dreamloLeaderboardId.empty());

    // The scene is loaded afresh so that the home button is pressed without the leaderboard open.
    Enter();
    Press(*panel().homeButton);
    engine.Frame(DT);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(SelectCheckPointPanelTest, LabelsSortAsNumbersAndOneThatIsNoNumberIsAFault) {
    Enter();
    CheckPointButton& a = Button(1);
    CheckPointButton& b = Button(9);
    a.nameTextString = "2";
    b.nameTextString = "10";
    // As text "10" sorts before "2"; the negative result shows that the labels are compared as
    // numbers.
    EXPECT_LT(Panel::CheckPointButtonCompare(a, b), 0);
    b.nameTextString = "ten";
    EXPECT_THROW(Panel::CheckPointButtonCompare(a, b), std::invalid_argument);
}

}  // namespace
}  // namespace prism
