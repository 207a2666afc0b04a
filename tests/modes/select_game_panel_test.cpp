// The mode cards of the home scene: flipping by swipe, mouse drag and
// buttons, the next button's pulses, and the three loaders — free at once,
// free through the animated loader, and the paid sunset card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_cd_panel.hpp"
#include "assets/item_cd_manager.hpp"
#include "assets/player_assets_center.hpp"
#include "home_scene_fixture.hpp"
#include "modes/animation_scene_loader.hpp"
#include "modes/select_game_panel.hpp"
#include "modes/select_game_panel_scene_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/home_controller.hpp"

namespace prism {
namespace {

using Press = UIEventSystem::PressResult;
using test::SELECT_PANEL;
using test::START_PANEL;

// Path to the parent of the two holders; a card's full path also depends on which holder the last
// flip put it in.
const std::string CARDS = std::string(SELECT_PANEL) + "/Cards/";

// Drives the home scene through scripted touches, mouse events and clicks. Tests call OpenCards
// first, since it fills in the input and panel pointers that Swipe and the checks rely on.
class ModeCards : public test::HomeSceneTest {
protected:
    // A third launch (no control panel), opened on the mode cards.
    void OpenCards() {
        for (int launch = 1; launch <= 3; ++launch) Launch();
        // The input goes in after the last launch, on the engine that is current by then.
        input = &ScriptedInput::Install(*engine);
        input->SetScreenSize(1280, 720);
        ASSERT_EQ(Click(std::string(START_PANEL) + "/Start"), Press::Pressed);
        // Gives the panel half a second to open, which also uses up part of the next button's
        // pulses.
        Seconds(0.5f);
        panel = Find(SELECT_PANEL)->GetComponent<SelectGamePanel>();
        ASSERT_NE(panel, nullptr);
    }
    // A finger (or the mouse) across the screen, lifted in the next frame.
    void Swipe(float dx, bool mouse = false) {
        // Starts at the centre of the 1280 by 720 screen, so a drag of 300 to either side stays on
        // it. A negative dx flips to the next card, a positive one to the previous.
        const Vec2 from{640, 360};
        const Vec2 to = from + Vec2{dx, 0};
        if (mouse) {
            input->MouseDown(0, from);
            // The press gets a frame of its own; move and release follow in the next, so the
            // gesture spans two frames instead of beginning and ending within one.
            Frame();
            input->MouseMove(to);
            input->MouseUp(0, to);
        } else {
            input->TouchDown(1, from);
            Frame();
            input->TouchMove(1, to);
            input->TouchUp(1, to);
        }
        Frame();
        // Lets the slide finish, so that ShownCard finds a holder at rest in the middle.
        Seconds(0.4f);
    }
    // The card shown: the one in the holder the last flip slid into view.
    std::string ShownCard() const {
        for (const char* holder : {"LeftContainer", "RightContainer"}) {
            GameObject* container = Find(CARDS + holder);
            // A holder counts as in view when it has a card and lies within one unit of the
            // centre. While both are still sliding neither may qualify, and the result is the
            // empty string.
            if (container->childCount() > 0 && std::abs(container->transform().localPosition.x) < 1)
                return container->GetChild(0).name;
        }
        return "";
    }
    static void SetDiamonds(std::array<int, 3> counts) {
        // Balances are changed by the difference, so going from 10 to 2 adds -8.
        for (int c = 0; c < 3; ++c)
            PlayerAssetsCenter::AddDiamonds(c, counts[std::size_t(c)] - PlayerAssetsCenter::GetPlayerDiamonds(c));
    }
    // The sunset card after one flip.
    std::string SunsetCard() const { return CARDS + "RightContainer/SunsetCard"; }

    // Neither pointer is owned here, and both are null until OpenCards has run.
    ScriptedInput* input = nullptr;
    SelectGamePanel* panel = nullptr;
};

TEST_F(ModeCards, SwipesFlipThroughTheCardsBothWaysAndWrapAround) {
    OpenCards();
    EXPECT_EQ(ShownCard(), "EndlessCard");
    std::vector<int> left, right;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // There are three cards, so the third flip must wrap from index 2 back to 0; the loop
        // below makes the same round in the other direction.
        Swipe(-300);
        left.push_back(panel->currentItemIndex);
        names.push_back(ShownCard());
    }
    for (int i = 0; i < 3; ++i) {
        Swipe(300);
        right.push_back(panel->currentItemIndex);
    }
    EXPECT_EQ(left, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(names, (std::vector<std::string>{"SunsetCard", "CheckPointCard", "EndlessCard"}));
    EXPECT_EQ(right, (std::vector<int>{2, 1, 0}));

    Swipe(-300, /*mouse=*/true);
    EXPECT_EQ(panel->currentItemIndex, 1) << "a mouse drag is a swipe";
    // 20 units stay under the swipe threshold, while the 300 used above exceed it.
    Swipe(-20);
    EXPECT_EQ(panel->currentItemIndex, 1) << "too short for a swipe";

    ASSERT_EQ(Click(std::string(SELECT_PANEL) + "/Controls/Next"), Press::Pressed);
    Seconds(0.4f);
    EXPECT_EQ(panel->currentItemIndex, 2);
    ASSERT_EQ(Click(std::string(SELECT_PANEL) + "/Controls/Prev"), Press::Pressed);
    Seconds(0.4f);
    EXPECT_EQ(panel->currentItemIndex, 1);
    EXPECT_EQ(ShownCard(), "SunsetCard");
    const auto& triggers = panel->gameObject().GetComponent<Animator>()->triggerLog();
    // Guards the call to back() below, which needs a record to exist.
    ASSERT_GE(triggers.size(), 2u);
    EXPECT_EQ(triggers.back().name, "Prev");
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception), 0);
}

TEST_F(ModeCards, ACardIsMadeOnceAndKnowsItsPanel) {
    OpenCards();
    GameObject* endless = panel->GetSceneItem(0);
    Swipe(-300);
    Swipe(-300);
    // After three flips the first card is back in view; a panel that built its cards on each flip
    // would return a different object here.
    Swipe(-300);
    EXPECT_EQ(panel->GetSceneItem(0), endless) << "made once, reused";
    std::vector<SelectGamePanelSceneLoader*> loaders;
    engine->FindObjectsOfType(loaders, true);
    // Hidden cards are included in the search, so a count of three rules out spare copies that are
    // merely out of view.
    EXPECT_EQ(loaders.size(), 3u);
    for (auto* loader : loaders) EXPECT_EQ(loader->panel.Get(), panel);
    EXPECT_EQ(endless->transform().localScale, Vec3(1, 1, 0)) << "flat";
}

// Builds a bare panel by hand, without the home scene. With a single card, the next and the
// previous index are both 0, so the card being removed is also the one being placed.
TEST(SelectGamePanel, WithOneCardAFlipKeepsItAndPlacesItAgain) {
    Engine engine;
    GameObject& o = CreateUIObject("Panel", nullptr);
    GameObject& left = CreateUIObject("Left", &o);
    GameObject& right = CreateUIObject("Right", &o);
    auto& panel = o.AddComponent<SelectGamePanel>();
    panel.leftContainer = &left;
    panel.rightContainer = &right;
    panel.sceneItemTemplates = {MakeTemplate("Only", [](GameObject& card) { card.AddComponent<RectTransform>(); })};
    // The panel places its first card during this frame, in the left holder.
    engine.Frame(0.02f);
    ASSERT_EQ(left.childCount(), 1u);
    panel.NextScene();
    EXPECT_EQ(panel.currentItemIndex, 0);
    // The test leaves open which holder has the card; what counts is that the flip neither loses
    // nor doubles it.
    EXPECT_EQ(left.childCount() + right.childCount(), 1u);
    panel.PrevScene();
    EXPECT_EQ(panel.currentItemIndex, 0);
    EXPECT_EQ(left.childCount() + right.childCount(), 1u);
}

TEST_F(ModeCards, OpeningThePanelPulsesTheNextButtonFourTimesAndLeavesItAtOneAndAHalf) {
    // OpenCards is not used here because its half-second wait would swallow the rise of the first
    // pulse.
    for (int launch = 1; launch <= 3; ++launch) Launch();
    ASSERT_EQ(Click(std::string(START_PANEL) + "/Start"), Press::Pressed);
    const Transform& next = Find(std::string(SELECT_PANEL) + "/Controls/Next")->transform();
    std::vector<float> peaks, rests;
    for (int pulse = 0; pulse < 4; ++pulse) {
        // A pulse lasts one second, so the samples fall near its peak at the half and near its
        // rest at the full second. The tolerance of 0.15 below absorbs a frame or so of offset.
        Seconds(0.5f);
        peaks.push_back(next.localScale.x);
        Seconds(0.5f);
        rests.push_back(next.localScale.x);
    }
    for (float peak : peaks) EXPECT_NEAR(peak, SelectGamePanel::PULSE_SCALE, 0.15f);
    for (float rest : rests) EXPECT_NEAR(rest, SelectGamePanel::REST_SCALE, 0.15f);
    Seconds(1);
    // By now the scale has settled, so it can be compared with the rest value without the wide
    // tolerance.
    EXPECT_FLOAT_EQ(next.localScale.x, SelectGamePanel::REST_SCALE) << "no fifth pulse";
    EXPECT_FLOAT_EQ(next.localScale.z, SelectGamePanel::REST_SCALE);
}

TEST_F(ModeCards, TheEndlessCardLoadsTheRunAtOnce) {
    OpenCards();
    // No flip has happened yet, so the first card is still in the left holder.
    ASSERT_EQ(Click(CARDS + "LeftContainer/EndlessCard/Play"), Press::Pressed);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame");
}

TEST_F(ModeCards, TheSunsetCardWithTwoOfEachChargesThemBreaksTheLockAndLoadsTheSunset) {
    OpenCards();
    // Exactly the price, so a completed purchase must leave zero of each kind.
    SetDiamonds({2, 2, 2});
    Swipe(-300);
    ASSERT_EQ(Click(SunsetCard() + "/Play"), Press::Pressed);
    GameObject& card = *Find(SunsetCard());
    EXPECT_FALSE(card.Find("Play")->GetComponent<Button>()->interactable) << "no second purchase while paying";
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{2, 2, 2})) << "charged once all have landed";

    Seconds(1.4f);  // red landed at 1 s, its piece gone 0.3 s later
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{2, 2, 2})) << "the price is stored whole";
    EXPECT_NEAR(card.Find("Lock0")->transform().localScale.x, 0, 1e-3);
    // The locks go one after another, as each diamond lands: the second is still almost whole
    // here.
    EXPECT_GT(card.Find("Lock1")->transform().localScale.x, 0.9f);
    // Earlier pieces may already have made this sound, so only the increase is checked.
    const int unlocks = audio->CountPlayed("Unlock");
    // About 2.1 seconds after the press the last diamond has landed, and the whole price is taken
    // in one go.
    Seconds(0.7f);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(audio->CountPlayed("Unlock"), unlocks + 1) << "the final lock opens with its sound";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), HOME_SCENE_NAME) << "the lock is still vanishing";
    Seconds(0.9f);
    for (const char* piece : {"Lock0", "Lock1", "Lock2", "Lock3"})
        EXPECT_NEAR(card.Find(piece)->transform().localScale.x, 0, 1e-3) << piece;
    EXPECT_FALSE(Shown(std::string(SELECT_PANEL) + "/Controls")) << "the flips and home hide while it loads";
    // This is the last use of card: it belongs to the home scene, which is replaced during the
    // next second.
    EXPECT_TRUE(card.Find("Indicator")->activeSelf()) << "the spinner turns";
    Seconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "EndlessSunset");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "StartEndlessSunset"));
}

TEST_F(ModeCards, TheSunsetCardShortOfADiamondChargesNothingAndOffersTheTimedReward) {
    OpenCards();
    // One short of two in the first kind, with enough of the others, so a partial charge would be
    // visible.
    SetDiamonds({1, 5, 5});
    Swipe(-300);
    ASSERT_EQ(Click(SunsetCard() + "/Play"), Press::Pressed);
    // Longer than the roughly two seconds after which a successful purchase is charged.
    Seconds(3);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{1, 5, 5}));
    EXPECT_NE(FindObjectOfType<DiamondsCDPanel>(), nullptr) << "the timed-reward offer is open";
    EXPECT_TRUE(ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>());
    EXPECT_TRUE(Find(SunsetCard() + "/Play")->GetComponent<Button>()->interactable);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), HOME_SCENE_NAME);
    EXPECT_GT(Find(SunsetCard() + "/Lock3")->transform().localScale.x, 0.9f) << "the lock stays";
}

TEST_F(ModeCards, ACardWhoseSceneIsMissingTakesNothingAndLeavesThePanelAsItWas) {
    OpenCards();
    SelectGamePanelSceneLoader& sunset = *panel->GetSceneItem(1)->GetComponent<SelectGamePanelSceneLoader>();
    // No scene is registered under this name, so the loader has to turn the press down before it
    // takes payment.
    sunset.scene = "Nowhere";
    Swipe(-300);
    ASSERT_EQ(Click(SunsetCard() + "/Play"), Press::Pressed);
    Seconds(3);
    // The balance is the untouched starting one, well above the price of two, so a shortfall is
    // not what stopped the purchase.
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{10, 10, 10}));
    EXPECT_TRUE(Shown(std::string(SELECT_PANEL) + "/Controls"));
    EXPECT_TRUE(Find(SunsetCard() + "/Play")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(ModeCards, TheCheckpointCardLoadsBehindASpinnerAndSwitchesOnceItsWaitIsOver) {
    bool built = false;
    OpenCards();
    // A builder that just sets a flag stands in for the real scene and shows that the switch
    // really built it.
    SceneManager::Register("CheckPoint", [&built](Scene&) { built = true; });
    Swipe(300);
    // Flipping back from index 0 wraps to the last card and places it in the left holder, whereas
    // a flip forward uses the right one.
    const std::string card = CARDS + "LeftContainer/CheckPointCard";
    ASSERT_EQ(Click(card + "/Play"), Press::Pressed);
    EXPECT_FALSE(Find(card + "/Play")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Shown(std::string(SELECT_PANEL) + "/Controls"));
    Transform& spinner = Find(card + "/Indicator")->transform();
    EXPECT_TRUE(spinner.gameObject().activeSelf());
    auto& loader = *Find(card)->GetComponent<AnimationSceneLoader>();
    EXPECT_EQ(loader.loadingScene(), "CheckPoint");
    float lastAngle = spinner.localEulerAngles().z;
    int turns = 0;
    double switchedAt = -1;
    // The frame limit ends the loop if the switch never comes; switchedAt then stays at -1 and
    // fails the lower bound below.
    for (int frame = 0; frame < 120 && switchedAt < 0; ++frame) {
        Frame();
        // Checked before the spinner is read again, because the spinner goes away with the home
        // scene.
        if (SceneManager::GetActiveScene()->name() == "CheckPoint") {
            switchedAt = frame * double(test::HOME_DT);
            break;
        }
        const float angle = spinner.localEulerAngles().z;
        // Counts frames in which the angle fell by 10 degrees. The remainder makes this work
        // across the wrap: from 5 to 355 the difference is 350, plus 10 is 360, which leaves 0.
        if (std::abs(std::remainder(angle - lastAngle + 10, 360.0f)) < 0.01f) ++turns;
        lastAngle = angle;
    }
    EXPECT_TRUE(built);
    EXPECT_GE(switchedAt, 0.3) << "it waits openSceneAfterDone once loaded";
    EXPECT_LT(switchedAt, 0.6);
    EXPECT_GT(turns, 10) << "the spinner turns 10 degrees a frame";
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "StartCheckPoint"));
}

}  // namespace
}  // namespace prism
