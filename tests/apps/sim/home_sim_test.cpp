// The front door through the sim, as a player's scripts drive it: launches
// on one data folder, the mode cards by swipe and click, the paid card, the
// editions' sign-in, and the way from launch into a run and back home.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/player_assets_center.hpp"
#include "platform/core/log.hpp"
#include "platform/services/play_games_platform.hpp"
#include "sim_call_at.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/social_platform_center.hpp"
#include "temp_data_dir.hpp"
#include "through_home.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// Ends in a slash so that the tests can append a container, a card and its button.
constexpr const char* CARDS = "UI/HomeHUD/SelectGamePanel/Cards/";
// The first click closes the control panel, which opens by itself on the first two launches of a
// folder. Only then is the start button pressed, which brings up the mode cards.
constexpr const char* TO_CARDS =
    "1.5 click:UI/GameControlPanel/Panel/Close\n"
    "2.0 click:UI/HomeHUD/StartPanel/Start\n";

// The launch count grows with each launch in a test, and with it changes what the home scene
// shows: the control panel on launches 1 and 2, the rating prompt on launch 6. Scripts have to fit
// the launch they run on.
class HomeSimTest : public ::testing::Test {
protected:
    // One launch on the test's data folder with `script`; `onHome` runs once,
    // 1.5 s in, after the first launch's gift.
    Json Launch(const std::string& script, std::vector<std::string> extra,
                const std::function<void()>& onHome = nullptr) {
        // The file is replaced for each launch, also by an empty script, so no input is left over
        // from the launch before. It is closed at the end of the statement that writes it, before
        // the session starts.
        const auto path = data.Path() / "input.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--data", data.Path().string(), "--input", path.string(), "--trace"};
        args.insert(args.end(), extra.begin(), extra.end());
        SimSession session(ParseSimOptions(args));
        if (onHome) session.AddExtension(std::make_unique<SimCallAt>(1.5, onHome));
        return session.Run();
    }
    // Keeps the values as JSON instead of converting them, so the same helper serves card numbers
    // and scene names.
    static std::vector<Json> Events(const Json& report, const std::string& type, const char* member) {
        std::vector<Json> out;
        for (const auto& e : report["events"])
            if (e["type"] == type) out.push_back(e[member]);
        return out;
    }
    // Compares the full path with the buttons listed in the home part of the report; a part of a
    // path does not match.
    static bool HasButton(const Json& report, const std::string& path) {
        for (const auto& b : report["home"]["buttons"])
            if (b["path"] == path) return true;
        return false;
    }
    // AddDiamonds takes a difference, so the target is reached from whatever is there: after the
    // gift of 10, a target of 2 adds -8. Called before the gift, it would leave the wrong amounts.
    static void SetDiamonds(std::array<int, 3> counts) {
        for (int c = 0; c < 3; ++c)
            PlayerAssetsCenter::AddDiamonds(c, counts[std::size_t(c)] - PlayerAssetsCenter::GetPlayerDiamonds(c));
    }

    TempDataDir data;
};

TEST_F(HomeSimTest, LaunchesOnOneFolderGiveTheGiftOnceExplainTheControlsFirstAndAskForARatingEverySixthUntilRated) {
    std::vector<int> controlPanels, prompts;
    // Eighteen is the third multiple of six: launches 6 and 12 show the prompt, and 18 shows that
    // agreeing on 12 has ended it.
    for (int launch = 1; launch <= 18; ++launch) {
        // The player agrees on the 12th launch.
        const std::string script = launch == 12 ? "1.3 click:UI/RateAlertPanel/Panel/Yes\n" : "";
        const Json report = Launch(script, {"--seconds", "1.5"});
        const Json& home = report["home"];
        ASSERT_EQ(home["launchCount"], launch);
        ASSERT_EQ(home["panel"], "start");
        if (home["controlPanel"] == true) controlPanels.push_back(launch);
        // On launch 12 the click on Yes comes at 1.3 s and the report at 1.5 s, when the prompt
        // may already be closed. The launch is therefore counted here, and the check below that
        // the click was pressed proves that the prompt was there.
        if (home["ratePrompt"] == true || launch == 12) prompts.push_back(launch);
        // The amount stays at 10 on each launch, so the gift came on the first and was not added
        // again.
        EXPECT_EQ(report["diamonds"], Json::array({10, 10, 10})) << "launch " << launch;
        EXPECT_EQ(home["sound"], true);
        EXPECT_EQ(home["music"], true);
        EXPECT_EQ(home["control"], 1);
        if (launch == 12) {
            EXPECT_EQ(report["clicks"][0]["result"], "pressed");
        }
    }
    EXPECT_EQ(controlPanels, (std::vector<int>{1, 2}));
    EXPECT_EQ(prompts, (std::vector<int>{6, 12}));
}

TEST_F(HomeSimTest, ThreeLeftSwipesFromTheFirstCardShowCardsOneTwoAndZero) {
    const Json report =
        Launch(std::string(TO_CARDS) + "3.0 swipe:left\n3.5 swipe:left\n4.0 swipe:left\n4.5 swipe:right\n",
               {"--seconds", "5"});
    // The first 0 comes from the cards opening. Three swipes to the left then give 1, 2 and, past
    // the last card, 0 again; the swipe to the right wraps the other way, from 0 to 2.
    EXPECT_EQ(Events(report, "homeCard", "card"), (std::vector<Json>{0, 1, 2, 0, 2}));
    EXPECT_EQ(report["home"]["panel"], "selectGame");
    EXPECT_EQ(report["home"]["card"], 2);
    EXPECT_TRUE(HasButton(report, std::string(CARDS) + "LeftContainer/CheckPointCard/Play"));
    EXPECT_TRUE(HasButton(report, "UI/HomeHUD/SelectGamePanel/Controls/Next"));
}

TEST_F(HomeSimTest, TheSunsetCardWithTwoOfEachChargesThemAndLoadsTheSunset) {
    const std::string play = std::string(CARDS) + "RightContainer/SunsetCard/Play";
    // The swipe has to come before the click: the cards open on card 0, and one step to the left
    // brings up the sunset card. Its price is exactly what the callback leaves in store, so paying
    // it ends at zero for each colour.
    const Json report = Launch(std::string(TO_CARDS) + "3.0 swipe:left\n3.5 click:" + play + "\n",
                               {"--seconds", "9"}, [] { SetDiamonds({2, 2, 2}); });
    EXPECT_EQ(report["clicks"].back()["result"], "pressed");
    EXPECT_EQ(report["diamonds"], Json::array({0, 0, 0}));
    EXPECT_EQ(report["scene"], "EndlessSunset");
    EXPECT_EQ(report["home"]["cardScene"], "EndlessSunset");
    EXPECT_EQ(report["gameState"], "Gaming");
}

TEST_F(HomeSimTest, TheSunsetCardShortOfOneRedChargesNothingAndStartsTheTimedReward) {
    const std::string play = std::string(CARDS) + "RightContainer/SunsetCard/Play";
    // Only the first colour is short, by one. The other two have more than enough, so a charge
    // made colour by colour would show in the amounts below.
    const Json report = Launch(std::string(TO_CARDS) + "3.0 swipe:left\n3.5 click:" + play + "\n",
                               {"--seconds", "9"}, [] { SetDiamonds({1, 5, 5}); });
    EXPECT_EQ(report["diamonds"], Json::array({1, 5, 5}));
    EXPECT_EQ(report["scene"], "Home");
    // No card has been played in this launch, so there is no scene to name.
    EXPECT_EQ(report["home"]["cardScene"], nullptr);
    ASSERT_EQ(report["cooldowns"].size(), 1u);
    EXPECT_EQ(report["cooldowns"][0]["ticking"], true);
    EXPECT_TRUE(HasButton(report, "UI/DiamondsCDPanel/Frame/CloseButton")) << "the timed-reward offer is open";
}

TEST_F(HomeSimTest, ThePhoneEditionSignsInToTheGameService) {
    // False and empty to begin with, so the checks after the run pass only if the callback really
    // ran.
    bool signedIn = false;
    std::string shownName;
    SimSession phone(ParseSimOptions({"--data", data.Path().string(), "--edition", "phone", "--seconds", "3"}));
    phone.AddExtension(std::make_unique<SimCallAt>(2.5, [&] {
        // Both are asked: the service the game regards as active and the phone's own one have to
        // agree that the player is signed in.
        signedIn = SocialPlatformCenter::IsAuthenticated() && PlayGamesPlatform::Instance().IsAuthenticated();
        shownName = DreamloSocialPlatform::preferActiveSocialPlayerName();
    }));
    EXPECT_EQ(phone.Run()["home"]["edition"], "phone");
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(shownName, PlayGamesPlatform::Settings().playerName);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Social Login Success"));

}

TEST_F(HomeSimTest, AFailedSignInOnThePhoneLeavesTheWebBoardsTheStoredName) {
    // Starts as true, the opposite of what is expected, so a callback that did not run would fail
    // the test.
    bool signedIn = true;
    std::string shownName, storedName;
    // Set before the session is built, so that the sign-in during the launch meets it.
    PlayGamesPlatform::Settings().signInSucceeds = false;
    SimSession failing(ParseSimOptions({"--data", data.Path().string(), "--edition", "phone", "--seconds", "3"}));
    failing.AddExtension(std::make_unique<SimCallAt>(2.5, [&] {
        signedIn = SocialPlatformCenter::IsAuthenticated();
        shownName = DreamloSocialPlatform::preferActiveSocialPlayerName();
        storedName = DreamloSocialPlatform::playerName();
    }));
    failing.Run();
    EXPECT_FALSE(signedIn);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Social Login Failure"));
    // Without this, the comparison below would also pass on two empty names.
    EXPECT_FALSE(storedName.empty());
    EXPECT_EQ(shownName, storedName) << "the web boards get the stored name";
}

TEST_F(HomeSimTest, TheDesktopEditionMakesTheWebLeaderboardTheActiveService) {
    bool signedIn = false;
    // No edition is given here, so this also checks that desktop is the default.
    SimSession desktop(ParseSimOptions({"--data", data.Path().string(), "--seconds", "2"}));
    desktop.AddExtension(std::make_unique<SimCallAt>(1.5, [&] { signedIn = SocialPlatformCenter::IsAuthenticated(); }));
    EXPECT_EQ(desktop.Run()["home"]["edition"], "desktop");
    EXPECT_TRUE(signedIn);
    EXPECT_FALSE(PlayGamesPlatform::IsInitialized()) << "the phone's service stays out of it";
}

TEST_F(HomeSimTest, ThePauseScreensHomeButtonLeadsHomeUnpaused) {
    // A third launch: no control panel pauses the home scene by itself.
    Launch("", {"--seconds", "1.2"});
    Launch("", {"--seconds", "1.2"});
    // The pause comes half a second before the click on Home, so the scene change happens while
    // the game is paused. The report then has to show the pause lifted, with no control panel that
    // could have set it again.
    const Json report = Launch(test::THROUGH_HOME_TO_RUN + "5.0 click:UI/PauseHUD/Pause\n5.5 click:UI/PauseHUD/Home\n",
                               {"--seconds", "6.5"});
    EXPECT_EQ(report["clicks"].back()["result"], "pressed");
    EXPECT_EQ(Events(report, "sceneLoaded", "scene"), (std::vector<Json>{"Entry", "Home", "MainGame", "Home"}));
    EXPECT_EQ(report["paused"], false);
    EXPECT_EQ(report["home"]["panel"], "start");
    EXPECT_EQ(report["home"]["controlPanel"], false);
}

TEST_F(HomeSimTest, TheKeyboardAloneGoesFromLaunchIntoARunAndBackHome) {
    // A third launch: no control panel to close.
    Launch("", {"--seconds", "1.2"});
    Launch("", {"--seconds", "1.2"});
    // Return presses start, the right arrow goes to card 1, the left arrow returns to card 0, and
    // the second Return plays that card, the endless run.
    const std::string keys = "1.5 key:Return\n2.0 key:RightArrow\n2.5 key:LeftArrow\n3.0 key:Return\n";
    // Launch 3 measures how long the run and the four seconds after it take. Launch 4 repeats the
    // same keys and presses Escape at that time. Both lie between the last control panel, on
    // launch 2, and the first rating prompt, on launch 6, so no panel gets in the way of the keys.
    const Json run = Launch(keys, {"--until-over", "--after-over", "4"});
    ASSERT_EQ(run["gameState"], "Over");
    ASSERT_EQ(run["home"]["cardScene"], "MainGame") << "Enter started, the arrows flipped, Enter played";
    const std::string home = std::to_string(run["gameTime"].get<double>()) + " key:Escape\n";
    const Json back = Launch(keys + home, {"--seconds", std::to_string(run["gameTime"].get<double>() + 1)});
    EXPECT_EQ(Events(back, "sceneLoaded", "scene"), (std::vector<Json>{"Entry", "Home", "MainGame", "Home"}));
    EXPECT_EQ(back["home"]["panel"], "start");
}

// Entry, Home, the mode cards, an endless run to its end, Home again, the
// checkpoint card, its level selection, and Home once more.
TEST_F(HomeSimTest, APlayerGoesFromLaunchIntoARunAndBackHomeWithClicksAlone) {
    const Json first = Launch(test::THROUGH_HOME_TO_RUN, {"--until-over", "--after-over", "4"});
    ASSERT_EQ(first["gameState"], "Over");
    ASSERT_EQ(first["gameOver"]["phase"], "Done");
    EXPECT_EQ(first["home"]["tune"], "GameMusic") << "the run has its tune";
    // Includes the four seconds after the end, by which time the screen has reached its last phase
    // and its buttons can be pressed.
    const double over = first["gameTime"].get<double>();
    const auto at = [over](double after) { return std::to_string(over + after) + " "; };

    // The script has a folder of its own because each look below uses a new data folder, while the
    // script has to last through all of them.
    TempDataDir scripts;
    const auto path = scripts.Path() / "input.txt";
    // Coming home opens the control panel again on a first launch, so it is closed a second time
    // before start. One swipe to the right from card 0 wraps to card 2, the checkpoint card.
    std::ofstream(path) << test::THROUGH_HOME_TO_RUN << at(0) << "click:UI/GameOverHUD/Panel/HomeButton\n"
                        << at(1) << "click:UI/GameControlPanel/Panel/Close\n"
                        << at(1.5) << "click:UI/HomeHUD/StartPanel/Start\n"
                        << at(2) << "swipe:right\n"
                        << at(2.5) << "click:" << CARDS << "LeftContainer/CheckPointCard/Play\n";
    // Each look is a first launch of its own on a fresh device.
    const auto run = [&](double seconds) {
        // On a shared folder the launch count would rise with each look, the control panel would
        // stop opening, and the clicks that close it would find nothing to press.
        TempDataDir fresh;
        SimSession session(ParseSimOptions({"--data", fresh.Path().string(), "--input", path.string(), "--trace",
                                            "--seconds", std::to_string(seconds)}));
        return session.Run();
    };
    // The run's game over, the way home and the level selection, looked at on the way.
    const Json atCards = run(over + 2.4);
    EXPECT_EQ(atCards["home"]["panel"], "selectGame");
    EXPECT_EQ(atCards["home"]["card"], 2) << "the checkpoint card";
    EXPECT_EQ(atCards["home"]["cardScene"], "MainGame");
    EXPECT_EQ(atCards["home"]["tune"], "MenuMusic");
    EXPECT_TRUE(HasButton(atCards, std::string(CARDS) + "LeftContainer/CheckPointCard/Play"));

    // Appended after the first look, so the earlier lines stay as they were. The next look ends at
    // 3.9 s, just before this click, and the last one at 5 s, after it.
    std::ofstream(path, std::ios::app) << at(4) << "click:UI/SelectCheckPointPanel/HomeButton\n";
    const Json atLevels = run(over + 3.9);
    EXPECT_EQ(atLevels["scene"], "CheckPoint");
    EXPECT_EQ(atLevels["home"]["cardScene"], "CheckPoint");
    EXPECT_EQ(atLevels["home"]["tune"], "LevelMusicCalm") << "the level selection plays the previewed level's tune";

    const Json report = run(over + 5);
    // The full list of scenes proves the order of the way as well as its end: no scene is loaded
    // twice or left out.
    EXPECT_EQ(Events(report, "sceneLoaded", "scene"),
              (std::vector<Json>{"Entry", "Home", "MainGame", "Home", "CheckPoint", "Home"}));
    for (const auto& click : report["clicks"]) EXPECT_EQ(click["result"], "pressed") << click["path"];
    EXPECT_EQ(report["home"]["panel"], "start");
    EXPECT_EQ(report["home"]["tune"], "MenuMusic");
}

TEST_F(HomeSimTest, TheColourShapesSwitchTurnsThemOffForLaterLaunchesAndOnAgain) {
    const std::string toSettings =
        "1.5 click:UI/GameControlPanel/Panel/Close\n"
        "2.0 click:UI/HomeHUD/StartPanel/Setting\n";
    const std::string row = "UI/HomeHUD/SettingPanel/Frame/ColorShapes";
    // Gives null when the row is not among the buttons, so a settings panel that did not open
    // fails the comparison with the expected text.
    auto label = [&](const Json& report) -> Json {
        for (const auto& b : report["home"]["buttons"])
            if (b["path"] == row) return b["label"];
        return nullptr;
    };
    // One click turns the shapes off, so they were on in a new folder.
    const Json first = Launch(toSettings + "3.0 click:" + row + "\n", {"--seconds", "3.5"});
    EXPECT_EQ(first["clicks"].back()["result"], "pressed");
    EXPECT_EQ(label(first), "Colour Shapes Off");

    // Opens the settings without touching the switch, so the label can only come from what the
    // first launch stored.
    const Json second = Launch(toSettings, {"--seconds", "3"});
    EXPECT_EQ(label(second), "Colour Shapes Off") << "stored for the next launch";
    // The same click now starts from the stored off state and has to bring the shapes back on.
    const Json third = Launch(toSettings + "3.0 click:" + row + "\n", {"--seconds", "3.5"});
    EXPECT_EQ(label(third), "Colour Shapes On");
}

}  // namespace
}  // namespace prism
