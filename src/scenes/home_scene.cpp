/*
 * Builds the home screen from its content file. The launch delegate is created first, then the
 * music, and the UI last, once its settings are gathered from the config and the social boards.
 * Mode cards become templates here, and BuildHomeUI receives everything in one HomeUISettings.
 */
#include "scenes/home_scene.hpp"

#include <string>
#include <vector>

#include "app/rate_helper.hpp"
#include "audio/bgm_starter.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/social_boards.hpp"
#include "scenes/templates/home_ui_layout.hpp"
#include "scenes/templates/mode_card_template.hpp"
#include "scenes/templates/rate_alert_panel_template.hpp"
#include "ui/game_launched.hpp"

namespace prism {
namespace {

// Writes straight into the recogniser's own settings, so a member absent from the file keeps the
// recogniser's default.
struct SwipeConfig {
    SwipeRecognizer::Settings settings;
    template <class V>
    void Members(V& v) {
        v("minDistance", settings.minDistance);
        v("maxDuration", settings.maxDuration);
    }
};

struct HomeSceneConfig {
    std::string firstLaunchProbeUrl;
    int autoShowPanelBeforeLaunchTimes = 3;
    SwipeConfig swipe;
    std::vector<ModeCardConfig> cards;
    template <class V>
    void Members(V& v) {
        v("firstLaunchProbeUrl", firstLaunchProbeUrl);
        v("autoShowPanelBeforeLaunchTimes", autoShowPanelBeforeLaunchTimes);
        v("swipe", swipe);
        v("cards", cards);
    }
};

// Puts the launch counter and the rate prompt on one object, in that order. Both panel layouts,
// wide and tall, are handed over, and the choice between them is left to RateHelper.
void BuildLaunchDelegate(const HomeSceneConfig& config) {
    GameObject& launch = GameObject::Create(LAUNCH_DELEGATE_NAME);
    launch.AddComponent<GameLaunched>().firstLaunchProbeUrl = config.firstLaunchProbeUrl;
    auto& rate = launch.AddComponent<RateHelper>();
    rate.rateAlertPanelTemplateWide = RateAlertPanelTemplate(true);
    rate.rateAlertPanelTemplateTall = RateAlertPanelTemplate(false);
}

}  // namespace

void BuildHomeScene(Scene&) {
    const auto config = ReadSceneConfig<HomeSceneConfig>(HOME_SCENE_CONFIG);
    BuildLaunchDelegate(config);
    GameObject::Create("BGM").AddComponent<BGMStarter>().bgmClip = AudioClipLibrary::Shared().Get(MENU_MUSIC);

    HomeUISettings ui;
    // Cards keep the order of the file; an empty list leaves the UI without mode cards.
    for (const ModeCardConfig& card : config.cards) ui.cards.push_back(ModeCardTemplate(card));
    ui.swipe = config.swipe.settings;
    ui.autoShowPanelBeforeLaunchTimes = config.autoShowPanelBeforeLaunchTimes;
    // The start screen's board of content/social/boards.json.
    const SocialBoards& boards = SocialBoards::Content();
    // Find gives null when the named board is not in the content; wealthBoard then keeps its
    // default and the scene is still built.
    if (const SocialBoard* wealth = boards.Find(boards.startScreenBoard)) ui.wealthBoard = wealth->publicCode;
    BuildHomeUI(ui);
}

}  // namespace prism
