// The home scene's launch delegate, panels, settings, sound switches and
// control panel, played through the real scene.
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "app/game.hpp"
#include "app/game_app_config.hpp"
#include "app/game_info.hpp"
#include "app/player_setting.hpp"
#include "assets/player_assets_center.hpp"
#include "audio/audio_manager.hpp"
#include "home_scene_fixture.hpp"
#include "modes/select_game_panel.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/net/net.hpp"
#include "platform/net/scripted_net_client.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/ui/button_look.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_style.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "ui/game_control_panel.hpp"
#include "ui/game_control_panel_starter.hpp"
#include "ui/setting_panel.hpp"
#include "ui/start_panel.hpp"
#include "ui/update_slider_value_text.hpp"

namespace prism {
namespace {

using Press = UIEventSystem::PressResult;
using test::SELECT_PANEL;
using test::SETTING_PANEL;
using test::START_PANEL;

// Plays the home scene through its real buttons, keys and panels, checking both what is shown and
// what is stored. Launch() starts the scene again while stored values such as the launch count,
// diamonds and settings carry over within a test. The first two launches open the control panel
// over the title, so tests that need a free title launch three times first. Click() reports
// whether a button was pressed, covered or inactive, and Seconds() gives panels time to change
// before the next check.
class HomeScene : public test::HomeSceneTest {
protected:
    // The path must name a button that exists and has a "Label" child with a Text, since nothing
    // here is checked for null.
    std::string Label(const std::string& path) const { return Find(path + "/Label")->GetComponent<Text>()->text(); }
    // Being open means existing in the scene: this panel and the rate prompt are looked up as
    // objects, not asked whether they are shown.
    bool ControlPanelOpen() const { return FindObjectOfType<GameControlPanel>() != nullptr; }
    bool RatePromptOpen() const { return Find("UI/RateAlertPanel") != nullptr; }
};

TEST_F(HomeScene, TheFirstLaunchGivesTheGiftSwitchesSoundOnAndExplainsTheControls) {
    Launch();
    EXPECT_EQ(GameInfo::LaunchTimes(), 1);
    // The launch gift is 10 diamonds of each colour. Later tests build on this: the wealth sum
    // starts from 10, 10 and 10.
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{10, 10, 10}));
    EXPECT_EQ(PlayerSetting::PlayerControllerType(), 1) << "swipe control";
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_NE(audio->FindVoice("MenuMusic"), nullptr) << "the menu music plays from the first frame";
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "FirstLaunch"));

    ASSERT_TRUE(ControlPanelOpen());
    EXPECT_TRUE(Shown(std::string("UI/GameControlPanel/Panel/Types/Swipe")));
    EXPECT_FALSE(Shown(std::string("UI/GameControlPanel/Panel/Types/Keyboard")));
    EXPECT_TRUE(Game::Instance()->Paused()) << "the game waits while the panel explains";
    // Covered differs from Inactive: the button is there and shown, but something above it takes
    // the tap.
    EXPECT_EQ(Click(std::string(START_PANEL) + "/Start"), Press::Covered) << "the panel covers the title";
    CloseControlPanel();
    EXPECT_FALSE(ControlPanelOpen());
    EXPECT_FALSE(Game::Instance()->Paused());
    // Relies on the order of the log levels: anything from Error upwards fails, and its message is
    // printed.
    for (const LogEntry& e : Log::Entries()) EXPECT_LT(e.level, LogLevel::Error) << e.message;
}

// Every button of Home is drawn in the style's looks, and a held one shows
// the pressed look until the pointer lets go.
TEST_F(HomeScene, EveryButtonWearsTheStyleAndShowsItsPress) {
    Launch();
    CloseControlPanel();
    std::vector<Button*> buttons;
    engine->FindObjectsOfType(buttons, true);
    // Without a minimum the loop below would pass on a scene in which no buttons were found.
    ASSERT_GT(buttons.size(), 10u);
    for (Button* b : buttons) EXPECT_NE(b->gameObject().GetComponent<ButtonLook>(), nullptr) << b->gameObject().Path();

    GameObject& start = *Find(std::string(START_PANEL) + "/Start");
    // Held as a reference, so the later checks see the colour as each frame leaves it, without
    // another lookup.
    const Image& fill = *start.GetComponent<Image>();
    const UiButtonStyle& primary = UiStyle::Shared().Button("primary");
    const Rect r = start.GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(fill.color, primary.normal.fill);
    // Press and release are sent separately, with a frame after each, because a whole click would
    // never leave the button in its held look.
    UIEventSystem::Current().PointerDown(0, r.center());
    Frame();
    EXPECT_EQ(fill.color, primary.pressed.fill) << "held";
    UIEventSystem::Current().PointerUp(0, {1, 1});  // away from it: no click
    Frame();
    EXPECT_EQ(fill.color, primary.normal.fill) << "let go";
    // The release landed outside the button, so no click may follow; a click on Start would have
    // left the title.
    EXPECT_TRUE(Shown(START_PANEL));
}

TEST_F(HomeScene, LaterLaunchesGiveNothingMoreAndTheControlPanelOpensByItselfOnTheFirstTwo) {
    std::vector<bool> opened;
    for (int launch = 1; launch <= 4; ++launch) {
        Launch();
        opened.push_back(ControlPanelOpen());
        // An open panel is closed before the next launch, so each entry tells whether that launch
        // opened one itself.
        if (ControlPanelOpen()) CloseControlPanel();
    }
    EXPECT_EQ(opened, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(GameInfo::LaunchTimes(), 4);
    EXPECT_EQ(PlayerAssetsCenter::GetPlayerDiamonds(), (std::array<int, 3>{10, 10, 10})) << "the gift came once";
}

TEST_F(HomeScene, TheRatePromptOpensOnTheSixthAndTwelfthLaunchUntilThePlayerAgrees) {
    std::vector<int> prompted;
    // Nineteen launches go past the 18th, the next multiple of six. With the 12th answered by Yes,
    // a prompt there would show that the agreement was not kept.
    for (int launch = 1; launch <= 19; ++launch) {
        Launch();
        if (RatePromptOpen()) {
            // Recorded before the answer, so the list holds every launch that prompted: 6, whose
            // refusal lets the prompt return, and 12, after which it must stay away.
            prompted.push_back(launch);
            // Declined on the 6th, agreed on the 12th.
            ASSERT_EQ(Click(launch == 6 ? "UI/RateAlertPanel/Panel/Close" : "UI/RateAlertPanel/Panel/Yes"),
                      Press::Pressed);
            EXPECT_FALSE(RatePromptOpen());
        }
    }
    EXPECT_EQ(prompted, (std::vector<int>{6, 12}));
}

TEST_F(HomeScene, RatingFromTheStartPanelAlsoEndsThePrompts) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    // The title's own button counts as rating, so the sixth launch, which would otherwise prompt,
    // must stay quiet.
    ASSERT_EQ(Click(std::string(START_PANEL) + "/Vote"), Press::Pressed);
    EXPECT_TRUE(RateHelper::Rated());
    // Goes up to exactly the sixth launch, since the check after the loop sees only the last one.
    for (int launch = 4; launch <= 6; ++launch) Launch();
    EXPECT_FALSE(RatePromptOpen());
}

TEST_F(HomeScene, TheMusicIsMutedWhileAVideoAdPlaysAndComesBackAfter) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    // The video can only be played once it has loaded; without this wait PlayRewardAdVideo() could
    // have nothing to show.
    Seconds(2);  // the networks load their videos
    AudioSource& music = *AudioManager::Instance()->bgmPlayer;
    ASSERT_TRUE(music.isPlaying());
    InsertTypeAdHub* hub = AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(AdManager::Instance());
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->PlayRewardAdVideo());
    Frame();
    EXPECT_TRUE(TestAds::IsShowingFullScreen());
    // The music is expected to be muted, not stopped, so that the same source is still playing
    // when the ad closes.
    EXPECT_TRUE(music.mute());
    Seconds(7);  // the test video runs out and closes
    EXPECT_FALSE(TestAds::IsShowingFullScreen());
    EXPECT_FALSE(music.mute());
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(HomeScene, ThePanelsSwitchByTheirButtons) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    EXPECT_TRUE(Shown(START_PANEL));
    EXPECT_FALSE(Shown(SETTING_PANEL));
    EXPECT_FALSE(Shown(SELECT_PANEL));
    ASSERT_EQ(Click(std::string(START_PANEL) + "/Setting"), Press::Pressed);
    // The switch between panels takes time, so each click is followed by half a second before the
    // panels are checked.
    Seconds(0.5f);
    EXPECT_FALSE(Shown(START_PANEL));
    EXPECT_TRUE(Shown(SETTING_PANEL));
    ASSERT_EQ(Click(std::string(SETTING_PANEL) + "/Frame/Home"), Press::Pressed);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(START_PANEL));
    ASSERT_EQ(Click(std::string(START_PANEL) + "/Start"), Press::Pressed);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(SELECT_PANEL));
    EXPECT_FALSE(Shown(START_PANEL));
    EXPECT_EQ(Click(std::string(START_PANEL) + "/Setting"), Press::Inactive) << "a hidden panel takes no taps";
    ASSERT_EQ(Click(std::string(SELECT_PANEL) + "/Controls/Home"), Press::Pressed);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(START_PANEL));
    // The four clicks that were pressed are Setting, Home, Start and Home; the tap on the hidden
    // panel is not counted on.
    EXPECT_GE(audio->CountPlayed("Click"), 4);
}

TEST_F(HomeScene, EnterPressesThePanelsMainButtonEscapeGoesBackAndTheArrowsFlipTheCards) {
    // Five launches here make the Launch() further down the sixth, the one that brings the rate
    // prompt.
    for (int launch = 1; launch <= 5; ++launch) Launch();
    ScriptedInput& keys = ScriptedInput::Install(*engine);
    // The key is down for one frame and up for the next, so the scene sees both changes, and the
    // half second lets a panel finish switching before the caller checks.
    auto press = [&](KeyCode key) {
        keys.PressKey(key);
        Frame();
        keys.ReleaseKey(key);
        Frame();
        Seconds(0.5f);
    };
    press(KeyCode::Return);
    ASSERT_TRUE(Shown(SELECT_PANEL)) << "Enter starts";
    auto* cards = Find(SELECT_PANEL)->GetComponent<SelectGamePanel>();
    press(KeyCode::RightArrow);
    // Starts from card 0: right goes to 1 and left returns to 0, so the card played later is the
    // first.
    EXPECT_EQ(cards->currentItemIndex, 1);
    press(KeyCode::LeftArrow);
    EXPECT_EQ(cards->currentItemIndex, 0);
    press(KeyCode::Escape);
    EXPECT_TRUE(Shown(START_PANEL)) << "Escape goes back";
    Click(std::string(START_PANEL) + "/Setting");
    Seconds(0.5f);
    press(KeyCode::Escape);
    EXPECT_TRUE(Shown(START_PANEL));
    // The first Enter opens the mode cards and the second plays the card shown.
    press(KeyCode::Return);
    press(KeyCode::Return);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainGame") << "Enter plays the card shown";

    // The sixth launch's prompt covers the title: Enter answers it and no more.
    Launch();
    // Input is installed again after the new launch, and the keys below go through this object,
    // not through the earlier one.
    ScriptedInput& sixth = ScriptedInput::Install(*engine);
    ASSERT_TRUE(RatePromptOpen());
    sixth.PressKey(KeyCode::Return);
    Frame();
    sixth.ReleaseKey(KeyCode::Return);
    Frame();
    Seconds(0.5f);
    // One key press must do one thing. If the title had taken the same Enter, the mode cards would
    // be open and the last check would fail.
    EXPECT_FALSE(RatePromptOpen());
    EXPECT_TRUE(RateHelper::Rated());
    EXPECT_TRUE(Shown(START_PANEL)) << "the title behind it stayed";
}

TEST_F(HomeScene, TheSettingsShowAndSwitchMusicSoundControlsAndShapes) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    Click(std::string(START_PANEL) + "/Setting");
    Seconds(0.5f);
    const std::string frame = std::string(SETTING_PANEL) + "/Frame/";
    EXPECT_EQ(Label(frame + "Music"), "Music On");
    EXPECT_EQ(Label(frame + "Sound"), "Sound On");
    EXPECT_EQ(Label(frame + "Control"), "Controls: Swipe");

    // Counts are compared with this starting value: switching sound off adds none, switching it on
    // adds one, and switching the shapes off makes it two.
    const int toggles = audio->CountPlayed("Toggle");
    Click(frame + "Sound");
    EXPECT_EQ(Label(frame + "Sound"), "Sound Off");
    // The state changes before the sound is asked for, so the click that switches sound off is
    // silent.
    EXPECT_EQ(audio->CountPlayed("Toggle"), toggles) << "switched off: no toggle sound";
    Click(frame + "Sound");
    EXPECT_EQ(Label(frame + "Sound"), "Sound On");
    EXPECT_EQ(audio->CountPlayed("Toggle"), toggles + 1) << "switched on: the toggle sound";

    EXPECT_EQ(Label(frame + "ColorShapes"), "Colour Shapes On");
    ASSERT_EQ(Click(frame + "ColorShapes"), Press::Pressed);
    EXPECT_FALSE(PlayerSetting::ColorShapes());
    EXPECT_EQ(Label(frame + "ColorShapes"), "Colour Shapes Off");
    EXPECT_EQ(audio->CountPlayed("Toggle"), toggles + 2);
    Click(frame + "ColorShapes");
    EXPECT_TRUE(PlayerSetting::ColorShapes());
    EXPECT_EQ(Label(frame + "ColorShapes"), "Colour Shapes On");

    Click(frame + "Music");
    EXPECT_EQ(Label(frame + "Music"), "Music Off");
    // With music off there is no voice of that name at all, so a null result is the expected state
    // here.
    EXPECT_EQ(audio->FindVoice("MenuMusic"), nullptr);
    Click(frame + "Music");
    EXPECT_NE(audio->FindVoice("MenuMusic"), nullptr) << "the tune starts again";

    struct Case {
        int stored;
        const char* shownBefore;
        int after;
        const char* shownAfter;
    };
    // A click steps through 0, 1, 2 and back to 0. Stored values outside that range show as
    // Unknown, and one click brings them to 0, so a damaged setting can be repaired from the
    // panel.
    const Case cases[] = {
        {0, "Controls: Keyboard", 1, "Controls: Swipe"},
        {1, "Controls: Swipe", 2, "Controls: Tap"},
        {2, "Controls: Tap", 0, "Controls: Keyboard"},
        {5, "Controls: Unknown", 0, "Controls: Keyboard"},
        {-4, "Controls: Unknown", 0, "Controls: Keyboard"},
    };
    for (const Case& c : cases) {
        // The value is written directly, without a click, so RefreshPanel() has to redraw the
        // label before it is read.
        PlayerSetting::SetPlayerControllerType(c.stored);
        Find(SETTING_PANEL)->GetComponent<SettingPanel>()->RefreshPanel();
        EXPECT_EQ(Label(frame + "Control"), c.shownBefore) << c.stored;
        ASSERT_EQ(Click(frame + "Control"), Press::Pressed);
        EXPECT_EQ(PlayerSetting::PlayerControllerType(), c.after) << c.stored;
        EXPECT_EQ(Label(frame + "Control"), c.shownAfter) << c.stored;
        ASSERT_TRUE(ControlPanelOpen()) << "the control panel shows the new type";
        EXPECT_FALSE(Game::Instance()->Paused()) << "only the first launches' panel pauses";
        // Closed for the next row, whose check that the panel is open would otherwise be met by
        // this one.
        CloseControlPanel();
    }
}

TEST_F(HomeScene, EachSoundSwitchShowsTheButtonOfItsStateAndFlipsIt) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    const std::string panel = std::string(START_PANEL) + "/";
    // Each switch is a pair of buttons of which one is shown: the On button while it is on, the
    // Off button while it is off. Tapping the shown one flips the state and swaps the pair.
    EXPECT_TRUE(Shown(panel + "SoundOn"));
    EXPECT_FALSE(Shown(panel + "SoundOff"));
    EXPECT_TRUE(Shown(panel + "MusicOn"));
    EXPECT_FALSE(Shown(panel + "MusicOff"));
    ASSERT_EQ(Click(panel + "SoundOn"), Press::Pressed);
    EXPECT_FALSE(AudioManager::IsSoundOn());
    EXPECT_FALSE(Shown(panel + "SoundOn"));
    EXPECT_TRUE(Shown(panel + "SoundOff"));
    ASSERT_EQ(Click(panel + "MusicOn"), Press::Pressed);
    EXPECT_FALSE(AudioManager::IsMusicOn());
    EXPECT_TRUE(Shown(panel + "MusicOff"));
    // A change made elsewhere reaches the buttons too.
    AudioManager::ToogleSound();
    // No frame runs after the change, so the buttons must follow within the call itself.
    EXPECT_TRUE(Shown(panel + "SoundOn"));
    EXPECT_FALSE(Shown(panel + "SoundOff"));
}

TEST_F(HomeScene, TheStartLabelFadesOutAndInWhileShown) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    const Text& label = *Find(std::string(START_PANEL) + "/Start/Title")->GetComponent<Text>();
    std::vector<float> alphas;
    // Eight samples 0.3 s apart cover 2.1 s. With fades of 0.6 s, the second sample falls in the
    // middle of the first fade, hence strictly between 0 and 1.
    for (int i = 0; i < 8; ++i) {
        alphas.push_back(label.color.a);
        Seconds(0.3f);
    }
    EXPECT_FLOAT_EQ(alphas[0], 1);
    EXPECT_LT(alphas[1], 1);
    EXPECT_GT(alphas[1], 0);
    float lowest = 1, highestAfterLow = 0;
    // Peaks count only once the label has been below 0.1. Otherwise the full alpha at the start
    // could pass for the label having come back.
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        lowest = std::min(lowest, alphas[i]);
        if (lowest < 0.1f) highestAfterLow = std::max(highestAfterLow, alphas[i]);
    }
    EXPECT_LT(lowest, 0.1f) << "it fades out";
    EXPECT_GT(highestAfterLow, 0.9f) << "and back in";
}

TEST_F(HomeScene, ShareCopiesTheStoreLinksAndOpensTheShareSheetRankOpensTheWealthBoard) {
    for (int launch = 1; launch <= 3; ++launch) Launch();
    ASSERT_EQ(Click(std::string(START_PANEL) + "/Share"), Press::Pressed);
    const std::string text = GameAppConfig::shareText();
    EXPECT_EQ(Clipboard::GetText(), text);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(ShareSheet::Shares().size(), 1u);
    EXPECT_EQ(ShareSheet::Shares()[0].text, text);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "ClickShare"));

    ASSERT_EQ(Click(std::string(START_PANEL) + "/Rank"), Press::Pressed);
    const CustomLeaderboardPanel* board = FindObjectOfType<CustomLeaderboardPanel>();
    ASSERT_NE(board, nullptr);
    // Takes the first Text found among the board's children, so the title has to come before any
    // other text.
    EXPECT_EQ(board->gameObject().GetComponentInChildren<Text>()->text(), "Diamond Wealth");
}

TEST_F(HomeScene, TheWealthReportSendsTheSumOfTheThreeColours) {
    // Set before the first launch, so that every request the scene makes goes to the scripted
    // client and can be read back.
    auto net = std::make_shared<ScriptedNetClient>();
    Net::SetCurrent(net);
    for (int launch = 1; launch <= 2; ++launch) Launch();
    PlayerAssetsCenter::AddDiamonds(0, 0);
    PlayerAssetsCenter::AddDiamonds(1, 2);
    PlayerAssetsCenter::AddDiamonds(2, -7);
    // Each colour starts with the gift of 10: adding 0, 2 and -7 gives 10, 12 and 3, in all 25.
    // That differs from the 30 of the untouched gift, so a report of 25 comes from the launch that
    // follows.
    EXPECT_EQ(StartPanel::TotalDiamonds(), 10 + 12 + 3);
    Launch();
    int reports = 0;
    // Goes through the requests of all three launches; the sum in the address singles out those of
    // the last.
    for (const std::string& url : net->RequestedUrls())
        if (url.find("/add-pipe/") != std::string::npos && url.find("/25/") != std::string::npos) ++reports;
    // Once for the web board itself, once for the active service, which on the desktop is the web board too.
    EXPECT_EQ(reports, 2);
}

TEST_F(HomeScene, AControlPanelStarterOffACanvasSaysSoAndOpensNothing) {
    Launch();
    // The first launch opens a control panel of its own. It must be gone, or the checks below
    // would find that one open and the game paused.
    CloseControlPanel();
    GameObject::Create("NotACanvas").AddComponent<GameControlPanelStarter>();
    // Gives the new component a frame in which to start and report that it is not on a canvas.
    Frame();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, GameControlPanelStarter::NOT_ON_CANVAS_MESSAGE));
    EXPECT_FALSE(ControlPanelOpen());
    EXPECT_FALSE(Game::Instance()->Paused());
}

TEST(UpdateSliderValueText, ShowsTheValueInItsShortestForm) {
    struct Case {
        const char* format;
        float value;
        const char* shown;
    };
    // Whole numbers lose their decimals, so 1 shows as "1" and not "1.0". Every {0} is replaced,
    // which turns "{0}/{0}" with 2 into "2/2", and a format without one comes back unchanged.
    for (const Case& c : {Case{"{0}", 0.5f, "0.5"}, Case{"{0}", 1, "1"}, Case{"{0}", 0.25f, "0.25"},
                          Case{"Volume {0}%", 80, "Volume 80%"}, Case{"{0}/{0}", 2, "2/2"}, Case{"none", 3, "none"}})
        EXPECT_EQ(UpdateSliderValueText::Format(c.format, c.value), c.shown) << c.format << " " << c.value;
}

}  // namespace
}  // namespace prism
