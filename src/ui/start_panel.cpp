/*
 * Drives the title panel: it blinks the start label, reports the diamond total and answers the
 * buttons. Awake looks up the label that Update then fades frame by frame, and Start does the
 * one-time work of banner, report and Watch button. Navigation and click sounds go through the
 * home controller, and are skipped when none is set. Watching hands the chosen replay to the run
 * recorder and loads the scene it was recorded in.
 */
#include "ui/start_panel.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "app/analytics_helper.hpp"
#include "app/game_app_config.hpp"
#include "app/math_util.hpp"
#include "app/rate_helper.hpp"
#include "app/replay_store.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "player/run_recorder.hpp"
#include "social/active_social_service.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "ui/home_controller.hpp"
#include "ui_helpers/text_helper.hpp"

namespace prism {

int StartPanel::TotalDiamonds() { return MathUtil::SaturatingSum(PlayerAssetsCenter::GetPlayerDiamonds()); }

void StartPanel::Awake() {
    GameObject* start = gameObject().Find(START_CHILD);
    GameObject* title = start ? start->Find(TITLE_CHILD) : nullptr;
    // Each lookup passes null on, so a missing "Start", "Title" or Text ends in the one error
    // below.
    startButtonText = title ? title->GetComponent<Text>() : nullptr;
    if (!startButtonText) Log::Error(Describe() + ": no start label \"Start/Title\"; it will not blink");
}

void StartPanel::Start() {
    AdManagerExtensionAdMob::ShowAdmobBanner(AdManager::Instance(), AdSize::SmartBanner(), AdPosition::Top);
    ReportMoney();
    // Decided once here; OnClickWatch searches again and copes with finding no run.
    if (GameObject* watch = gameObject().Find(WATCH_CHILD))
        if (Button* button = watch->GetComponent<Button>()) button->interactable = BestKeptRun().has_value();
}

// Keeps the best run so far while walking the scenes in order. The comparison is strict, so with
// scores 300, 500 and 500 the second scene's run wins. Scenes without a kept run are passed over,
// and an empty list gives none.
std::optional<Replay> StartPanel::BestKeptRun() const {
    std::optional<Replay> best;
    for (const std::string& scene : watchScenes)
        if (auto run = ReplayStore::Best(scene); run && (!best || run->score > best->score)) best = std::move(run);
    return best;
}

void StartPanel::OnClickWatch() {
    std::optional<Replay> best = BestKeptRun();
    if (!best) {
        Log::Warning(Describe() + ": no run is kept to watch");
        return;
    }
    // Copied before the move below, which may leave the replay's own scene name empty.
    const std::string scene = best->scene;
    RunRecorder::PlayNext(std::move(*best));
    SceneManager::LoadScene(scene);
}

void StartPanel::FlashStartButton() {
    Text* label = startButtonText.Get();
    // A fade just started has not moved the alpha yet: it runs, so wait.
    if (!label || flash.IsActive()) return;
    // Starts from the current colour so that only the alpha changes. From alpha 1 the target is 0,
    // and once that fade has ended the next call finds 0 and fades back to 1. One full blink thus
    // takes at least 2 x 0.6 = 1.2 seconds. At an alpha in between, no fade is started.
    Color to = label->color;
    if (label->color.a == 1)
        to.a = 0;
    else if (label->color.a == 0)
        to.a = 1;
    else
        return;
    flash = TweenColor(*label, to, FLASH_SECONDS);
}

void StartPanel::PlayClickSound() {
    if (HomeController* home = homeController.Get()) home->PlayClickSound();
}

void StartPanel::OnClickStart() {
    if (HomeController* home = homeController.Get()) home->ShowSelectGamePanel();
}

void StartPanel::OnClickSetting() {
    if (HomeController* home = homeController.Get()) home->ShowSettingPanel();
}

// Opens the same board that ReportMoney reports the total to on the web service.
void StartPanel::OnClickRank() {
    PlayClickSound();
    if (DreamloSocialPlatform* web = DreamloSocialPlatform::Instance())
        web->ShowLeaderboardUI(dreamloRichboardId);
    else
        Log::Warning(Describe() + ": no web leaderboard service; the ranking is not shown");
}

void StartPanel::OnClickVote() {
    PlayClickSound();
    RateHelper::Rateus();
}

void StartPanel::OnClickShare() {
    PlayClickSound();
    // One text serves both the clipboard and the share sheet, so the two cannot differ.
    const std::string text = GameAppConfig::shareText();
    TextHelper::CopyToPasteboard(text);
    ShareSheet::ShareScreenshot(text);
    AnalyticsHelper::LogEvent(SHARE_EVENT);
}

// Standard exceptions are logged and stop here, so Start still goes on to set up the Watch button.
// The web service and the active social service are independent: without the first, the second
// still gets the total. The empty callbacks ignore the outcome.
void StartPanel::ReportMoney() {
    try {
        const int total = TotalDiamonds();
        if (DreamloSocialPlatform* web = DreamloSocialPlatform::Instance())
            web->ReportScore(total, dreamloRichboardId, [](bool) {});
        else
            Log::Warning(Describe() + ": no web leaderboard service; the wealth is not reported there");
        if (ISocialService* active = ActiveSocialService::Get()) active->ReportScore(total, totalMoneyLeaderboardId, [](bool) {});
    } catch (const std::exception& e) {
        Log::Exception(Describe() + ": the wealth report failed: " + e.what());
    }
}

}  // namespace prism
