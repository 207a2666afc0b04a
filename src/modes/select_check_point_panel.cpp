/*
 * Runs the level selection: takes in the last run's result, sets up the level buttons and starts
 * the chosen level for diamonds. Start pays out and stores a pending result before
 * InitCheckPointButtons reads the records to decide which levels are open, so that order matters.
 * A click replaces the previewed road. OnClickStart charges the diamonds, and the end of that
 * charge calls StartSelectedLevel, which builds a fresh road, wires it up and destroys the panel.
 * Delayed callbacks hold the panel by Ref, because it may be gone when they run.
 */
#include "modes/select_check_point_panel.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_manager_extension_local_ad.hpp"
#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/local_ad.hpp"
#include "app/analytics_helper.hpp"
#include "app/delay_invoke_extension.hpp"
#include "app/game_controller.hpp"
#include "app/player_setting_rw.hpp"
#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_cd_panel.hpp"
#include "assets/diamonds_hud.hpp"
#include "assets/diamonds_hud_extension.hpp"
#include "assets/player_assets_center.hpp"
#include "assets/reward_anim_panel.hpp"
#include "audio/audio_manager.hpp"
#include "modes/check_point_status.hpp"
#include "modes/scene_check_point_base.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_transaction.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/run_recorder.hpp"
#include "social/active_social_service.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "ui/game_over_rules.hpp"
#include "ui_helpers/localization_text_extension.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {
namespace {

// The whole label has to be a number: from_chars reports where it stopped, so "12a" is refused, as
// are an empty label, a leading space and a value too large for int.
int LabelNumber(const CheckPointButton& button) {
    const std::string& label = button.nameTextString;
    int value = 0;
    const char* end = label.data() + label.size();
    auto [ptr, ec] = std::from_chars(label.data(), end, value);
    if (label.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument(button.Describe() + ": the label \"" + label + "\" is not a decimal integer");
    return value;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

template <class W>
void SetActive(const Ref<W>& widget, bool active) {
    if (W* w = widget.Get()) w->gameObject().SetActive(active);
}

// Null without a controller or a player; Start logs that as an error, while StartSelectedLevel
// goes on without waking a player.
GameObject* ScenePlayerObject() {
    GameController* controller = GameController::Instance();
    PlayerBase* player = controller ? controller->player.Get() : nullptr;
    return player ? &player->gameObject() : nullptr;
}

}  // namespace

// An empty name makes InitCheckPointButtons fall back to the first level.
std::string SelectCheckPointPanel::selectedCheckPointName() {
    return PlayerSettingRW::getPlayerString(SELECTED_CHECK_POINT_KEY);
}

void SelectCheckPointPanel::SetSelectedCheckPointName(std::string_view name) {
    PlayerSettingRW::setPlayerValue(SELECTED_CHECK_POINT_KEY, name);
}

int SelectCheckPointPanel::CheckPointScore() { return PlayerSettingRW::getPlayerIntValue(CHECK_POINT_SCORE_KEY); }

void SelectCheckPointPanel::SetCheckPointScore(int score) {
    PlayerSettingRW::setPlayerValue(CHECK_POINT_SCORE_KEY, score);
}

// Negative, zero or positive as x's number is below, equal to or above y's. Comparing numbers puts
// "10" after "9", where comparing text would put it before.
int SelectCheckPointPanel::CheckPointButtonCompare(const CheckPointButton& x, const CheckPointButton& y) {
    return LabelNumber(x) - LabelNumber(y);
}

void SelectCheckPointPanel::Awake() {
    if (Text* text = statusText.Get()) text->SetText("");
}

DiamondsHUD& SelectCheckPointPanel::PanelDiamondsHUD() const {
    DiamondsHUD* hud = gameObject().GetComponentInChildren<DiamondsHUD>(true);
    if (!hud) throw NullReferenceError(Describe() + ": no DiamondsHUD below the panel");
    return *hud;
}

void SelectCheckPointPanel::Start() {
    // The player stays inactive while the selection is up; StartSelectedLevel activates it again.
    if (GameObject* player = ScenePlayerObject())
        player->SetActive(false);
    else
        Log::Error(Describe() + ": the scene has no player to hide");
    // Both are emptied before ConsumeResult and InitCheckPointButtons, which fill them only for a
    // level finished for the first time.
    newFinishedCheckPointName.reset();
    newUnlockCheckPoint.Reset();
    DiamondsHUD& hud = PanelDiamondsHUD();
    // Taken before ConsumeResult, so the counter starts from the balance without this run's
    // reward.
    hud.diamonds = PlayerAssetsCenter::GetPlayerDiamonds();
    hud.UpdateDiamondsTexts();

    std::string term;
    if (result.HasResult())
        term = ConsumeResult(hud);
    else
        SetActive(rewardPanel, false);
    // Read after ConsumeResult, which may have raised the total.
    if (Text* text = scoreText.Get()) LocalizationTextExtension::SetLocalizedParameter(*text, SCORE_PARAMETER, CheckPointScore());
    // Emptied once consumed; a result left here would be paid out again by the next selection
    // screen.
    result = {};
    InitCheckPointButtons();
    // Set last: InitCheckPointButtons ends in a selection whose SetTexts blanks the tips, which
    // would wipe the new-record term.
    if (Text* text = tipsText.Get()) LocalizationTextExtension::SetLocalizedTerm(*text, term);
    // After this frame's updates, where a paid start's last diamond lands.
    if (const RunRecorder* recorder = RunRecorder::Instance(); recorder && recorder->IsPlaying() && !recorder->HasRun())
        DelayInvokeExtension::DelayInvoke(*this, 0, [self = Ref<SelectCheckPointPanel>(this)] {
            if (SelectCheckPointPanel* alive = self.Get()) alive->StartReplayedLevel();
        });
}

// Starts the recorded level with no charge and without the click path, so a level that is still
// locked can be replayed and the player's stored selection stays as it is.
void SelectCheckPointPanel::StartReplayedLevel() {
    const int32_t label = RunRecorder::Instance() ? RunRecorder::Instance()->replay().level : Replay::NO_LEVEL;
    CheckPointButton* level = nullptr;
    for (const Ref<CheckPointButton>& button : checkPointButtons)
        if (button && LabelNumber(*button) == label) level = button.Get();
    if (!level) throw std::invalid_argument(Describe() + ": the replay's level " + std::to_string(label) + " is not here");
    if (CheckPointButton* previous = selectedCheckPointButton.Get()) previous->SetSelected(false);
    level->SetSelected(true);
    selectedCheckPointButton = level;
    // The preview made by InitCheckPointButtons has to go, since StartSelectedLevel creates its
    // own road and would leave two in the scene.
    if (GameObject* road = loadedRoad.Get()) Destroy(*road);
    loadedRoad.Reset();
    StartSelectedLevel();
}

// Hands out the run's diamonds, merges the run into the level's record and returns the term for
// the tips, empty when nothing improved. Progress, stars and score are compared one by one, so a
// run with more stars but a lower score still raises the stars.
std::string SelectCheckPointPanel::ConsumeResult(DiamondsHUD& hud) {
    // The button stays off until TryPlayAd turns it on again, so no level is started during the
    // reward animation or the ad.
    SetStartInteractable(false);
    if (RewardAnimPanel* panel = rewardPanel.Get()) {
        panel->StartRewardAnim(result.reward, result.extraReward, &hud, [self = Ref<SelectCheckPointPanel>(this)] {
            if (SelectCheckPointPanel* alive = self.Get()) alive->TryPlayAd();
        });
    } else {
        Log::Error(Describe() + ": no rewardPanel; the run's diamonds are stored without their animation");
        // Stands in for the panel: reward and extra reward are added per colour, so a reward of 12
        // and an extra of 3 add 15.
        for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i)
            PlayerAssetsCenter::AddDiamonds(i, result.reward[std::size_t(i)] + result.extraReward[std::size_t(i)]);
        TryPlayAd();
    }

    CheckPointStatus status = CheckPointStatus::GetCheckPointStatus(result.checkPointName);
    bool improved = false;
    // Progress only rises: a level stored as 1 stays finished after a later run that reached 0.6.
    if (status.finished < result.finished) {
        status.finished = result.finished;
        improved = true;
    }
    if (status.finishedStar < result.finishedStar) {
        status.finishedStar = result.finishedStar;
        improved = true;
    }
    std::string term;
    if (status.score < result.score) {
        // The level's old best is swapped for the new one within the total: a total of 5000, an
        // old best of 800 and a new one of 950 give 5150.
        const int total = CheckPointScore() - status.score + result.score;
        status.score = result.score;
        // The level's record and the total it is part of change together or not at all.
        StoreTransaction transaction(Prefs::Current());
        SetCheckPointScore(total);
        status.Store();
        // The boards hear of the total only once it is committed; the new-record term is shown
        // either way.
        if (transaction.Commit()) ReportCheckPointScore(total);
        term = NEW_RECORD_TERM;
    } else if (improved) {
        // The score did not rise, so the total stays the same and one write needs no transaction.
        status.Store();
        term = NEW_RECORD_TERM;
    }
    // Holds only for a first finish, since originFinished is the progress before the run.
    // InitCheckPointButtons then shows the next level being unlocked; finishing the same level
    // again does not repeat that.
    if (result.finished >= 1 && result.originFinished < 1) newFinishedCheckPointName = result.checkPointName;
    return term;
}

// The web board and the active social service are served independently, so the absence of one does
// not stop the other. The empty callbacks ignore whether a report succeeded.
void SelectCheckPointPanel::ReportCheckPointScore(int total) const {
    if (DreamloSocialPlatform* web = DreamloSocialPlatform::Instance())
        web->ReportScore(total, dreamloLeaderboardId, [](bool) {});
    else
        Log::Warning(Describe() + ": there is no DreamloSocialPlatform; the total score is not sent to the web board");
    if (ISocialService* service = ActiveSocialService::Get()) service->ReportScore(total, leaderboardId, [](bool) {});
}

void SelectCheckPointPanel::InitCheckPointButtons() {
    std::vector<CheckPointButton*> found;
    gameObject().GetComponentsInChildren(found);
    // Ordering by label puts successive levels side by side, which the unlock rule below relies on
    // when it reads button i - 1.
    std::sort(found.begin(), found.end(), [](const CheckPointButton* x, const CheckPointButton* y) {
        return CheckPointButtonCompare(*x, *y) < 0;
    });
    checkPointButtons.assign(found.begin(), found.end());
    if (found.empty()) {
        Log::Error(Describe() + ": no level buttons below the panel");
        return;
    }

    std::string wanted = selectedCheckPointName();
    if (wanted.empty()) wanted = found.front()->checkPointName();
    // The first level stays the choice when the stored name matches no button.
    CheckPointButton* toSelect = found.front();
    for (std::size_t i = 0; i < found.size(); ++i) {
        CheckPointButton& button = *found[i];
        button.SetSelected(false);
        button.OnClickDelegate = this;
        // The first level has no predecessor to finish, so it is open from the start.
        if (i == 0) {
            button.SetIsUnloacked(true);
        } else if (CheckPointStatus::GetCheckPointStatus(found[i - 1]->checkPointName()).finished < 1) {
            button.SetIsUnloacked(false);
        } else if (newFinishedCheckPointName && *newFinishedCheckPointName == found[i - 1]->checkPointName()) {
            // The level has earned its unlock but is shown locked for now, so that
            // UnlockNewCheckPoint can play the opening after the delay. If level 3 was just
            // finished for the first time, this is button 4.
            button.SetIsUnloacked(false);
            newUnlockCheckPoint = &button;
            DelayInvokeExtension::DelayInvoke(*this, UNLOCK_DELAY_SECONDS, [self = Ref<SelectCheckPointPanel>(this)] {
                if (SelectCheckPointPanel* alive = self.Get()) alive->UnlockNewCheckPoint();
            });
        } else {
            button.SetIsUnloacked(true);
        }
        if (button.checkPointName() == wanted) toSelect = &button;
    }
    // Runs after the loop, because the click path refuses locked buttons and needs the lock states
    // settled.
    OnCheckPointClicked(*toSelect);
}

void SelectCheckPointPanel::OnCheckPointClicked(CheckPointButton& sender) {
    // A repeated click on the selected level is refused too; it would destroy and rebuild the same
    // preview.
    if (!sender.IsUnloacked() || selectedCheckPointButton == &sender) return;
    if (CheckPointButton* previous = selectedCheckPointButton.Get()) previous->SetSelected(false);
    sender.SetSelected(true);
    selectedCheckPointButton = &sender;
    // Stored at once, so the screen that comes up after the run selects this level again.
    SetSelectedCheckPointName(sender.checkPointName());
    if (GameObject* road = loadedRoad.Get()) Destroy(*road);
    // Emptied before the template check: for a level without a template it stays empty, and
    // OnClickStart then charges nothing.
    loadedRoad.Reset();
    if (sender.checkPointRoadTemplate)
        loadedRoad = &Instantiate(*sender.checkPointRoadTemplate);
    else
        Log::Error(sender.Describe() + ": no road template; the level cannot be previewed or started");
    SetTexts(CheckPointStatus::GetCheckPointStatus(sender.checkPointName()));
}

void SelectCheckPointPanel::SetTexts(const CheckPointStatus& status) {
    if (Text* text = tipsText.Get()) LocalizationTextExtension::SetLocalizedTerm(*text, "");
    if (status.finished >= 1) {
        if (Text* text = statusText.Get()) text->SetText("");
        SetActive(finishStarsContainer, true);
        // The first STAR_COUNT entries are the earned stars, the next STAR_COUNT their unearned
        // twins, and each position shows exactly one of the two. With finishedStar 2, positions 0
        // and 1 show the earned entry and a later position shows its twin.
        for (std::size_t i = 0; i < STAR_COUNT; ++i) {
            const bool earned = int(i) < status.finishedStar;
            SetActive(finishStars[i], earned);
            SetActive(finishStars[i + STAR_COUNT], !earned);
        }
    } else {
        SetActive(finishStarsContainer, false);
        // Truncated, not rounded: 0.456 reads "45%", and the cap of 0.99 reads "99%", so an
        // unfinished level never shows 100%.
        if (Text* text = statusText.Get())
            text->SetText(std::to_string(int(std::trunc(double(status.finished) * 100))) + "%");
    }
}

void SelectCheckPointPanel::OnClickStart() {
    if (!loadedRoad) return;
    const bool paying = ConsumeDiamondsForStartCheckPoint([self = Ref<SelectCheckPointPanel>(this)] {
        if (SelectCheckPointPanel* alive = self.Get()) alive->StartSelectedLevel();
    });
    // After a refused payment the preview and the banner stay, and the player can press start
    // again.
    if (!paying) return;
    AdManagerExtensionAdMob::CloseAdmobBanner(AdManager::Instance());
    // The preview is not the road that gets played; StartSelectedLevel makes a new one. Emptying
    // loadedRoad also makes a further OnClickStart return at its first line, so the start is not
    // paid twice.
    Destroy(*loadedRoad);
    loadedRoad.Reset();
}

// Tries to charge START_COST. On success it returns true with the panel's buttons out of use, and
// the callback runs later, when the charge has played out. On refusal it returns false, the
// callback is not called, and the timed-reward offer opens if its canvas and template are there.
bool SelectCheckPointPanel::ConsumeDiamondsForStartCheckPoint(std::function<void()> callback) {
    CheckPointButton& selected = selectedCheckPointButton.Require();
    // The diamonds of all three colours fly to the selected level's button.
    const DiamondsHUDExtension::EndPoints ends{&selected.gameObject(), &selected.gameObject(), &selected.gameObject()};
    DiamondsHUD& hud = PanelDiamondsHUD();
    const bool ok = DiamondsHUDExtension::TryComsumeDiamonds(
        hud, START_COST, ends, [callback = std::move(callback)](int index) {
            // Lower indexes report single colours and are ignored; the index equal to the number
            // of colours closes the charge.
            if (index == int(START_COST.size())) callback();
        });
    if (!ok) {
        DiamondTimingRewardProcessor::TryStartTimingReward(START_COST);
        const Text* first = hud.diamondTexts.empty() ? nullptr : hud.diamondTexts.front().Get();
        Canvas* canvas = first ? first->canvas() : nullptr;
        const PreloadedTemplates* templates = PreloadedTemplates::Instance();
        if (canvas && templates && templates->diamondCDPanel)
            DiamondsCDPanel::StartPanel(*canvas, *templates->diamondCDPanel);
        else
            Log::Error(Describe() + ": the timed-reward offer cannot open (no canvas or no panel template)");
        return false;
    }
    SetActive(startButton, false);
    SetActive(homeButton, false);
    SetActive(rankButton, false);
    // Picking another level while the diamonds fly would change selectedCheckPointButton, and
    // StartSelectedLevel would then start a level other than the one paid for.
    for (const Ref<CheckPointButton>& button : checkPointButtons)
        if (CheckPointButton* b = button.Get())
            if (Button* widget = b->gameObject().GetComponent<Button>()) widget->interactable = false;
    return true;
}

// Runs when the paid diamonds have landed, or directly for a replay. The caller must have a button
// selected and the preview road removed.
void SelectCheckPointPanel::StartSelectedLevel() {
    // The level runtime takes a filled result at Over for a finish, so the run has to begin with
    // an empty one.
    result = {};
    CheckPointButton& selected = selectedCheckPointButton.Require();
    if (!selected.checkPointRoadTemplate) throw NullReferenceError(selected.Describe() + ": no road template");
    // The run starts here: the recorder notes (or puts back) the random source before the road draws from it.
    if (RunRecorder* recorder = RunRecorder::Instance(); recorder && recorder->waitsForLevel)
        recorder->StartLevel(LabelNumber(selected));
    GameObject& road = Instantiate(*selected.checkPointRoadTemplate);
    loadedRoad = &road;
    SceneCheckPointBase* level = road.GetComponent<SceneCheckPointBase>();
    if (!level) throw NullReferenceError(road.Path() + ": the level road has no SceneCheckPointBase");
    level->checkPointFinishedPs = checkPointFinishedPs;
    // Coins and task are prepared while the player is still inactive; StartGame follows the
    // activation, so the finish watcher goes on an active player.
    level->SetCheckPointInfo(selected.checkPointInfo);
    if (GameObject* player = ScenePlayerObject()) player->SetActive(true);
    level->StartGame();
    // The panel's work ends here; the reload after the run brings a new one.
    Destroy(gameObject());
}

// Shows either the local ad or the banner with a normal insert ad. Every path that returns leaves
// the start button on again, at once or after START_AFTER_AD_SECONDS, which undoes the lock set by
// ConsumeResult.
void SelectCheckPointPanel::TryPlayAd() {
    AdManager* manager = AdManager::Instance();
    if (DecideAdBreak(AdManagerExtensionNormalInsertAds::GetTryShowInsertAdTimes(manager)).crossPromotionFirst) {
        LocalAd* localAd = AdManagerExtensionLocalAd::GetLocalAd(manager);
        if (localAd && localAd->PlayAd(true)) {
            // DecideAdBreak takes this count as its input, so counting the showing moves the
            // pacing on.
            AdManagerExtensionNormalInsertAds::IncTryShowInsertAdTimes(manager);
            SetStartInteractable(true);
            return;
        }
    }
    // Also reached when the local ad was due but is absent or did not play, so the break falls
    // back to the ordinary ads.
    AdManagerExtensionAdMob::ShowAdmobBanner(manager, AdPosition::Bottom);
    const AdBreak pace = DecideAdBreak(AdManagerExtensionNormalInsertAds::GetTryShowInsertAdTimes(manager));
    if (AdManagerExtensionNormalInsertAds::ShowNormalInsertAd(manager, pace.videoIndex, pace.interstitialIndex))
        DelayInvokeExtension::DelayInvoke(*this, START_AFTER_AD_SECONDS, [self = Ref<SelectCheckPointPanel>(this)] {
            if (SelectCheckPointPanel* alive = self.Get()) alive->SetStartInteractable(true);
        });
    else
        SetStartInteractable(true);
}

void SelectCheckPointPanel::UnlockNewCheckPoint() {
    CheckPointButton* button = newUnlockCheckPoint.Get();
    // The button may be gone after the delay; there is then no lock to open.
    if (!button) return;
    AudioManager::PlayEffect(unlockEffectClip, 1);
    Transform& lock = button->locked->transform();
    // The level becomes open only when the lock has shrunk away. Button and panel are held by
    // separate Refs, so the button is opened even if the panel is gone by then.
    TweenScale(lock, Vec3::zero(), UNLOCK_SECONDS)
        .OnComplete([self = Ref<SelectCheckPointPanel>(this), unlocked = Ref<CheckPointButton>(button)] {
            if (CheckPointButton* b = unlocked.Get()) {
                b->SetIsUnloacked(true);
                // The tween left the scale at zero; full size is put back so that the lock can be
                // shown again.
                b->locked->transform().localScale = Vec3::one();
            }
            if (SelectCheckPointPanel* alive = self.Get()) alive->newUnlockCheckPoint.Reset();
        });
}

void SelectCheckPointPanel::OnClickHome() { SceneManager::LoadScene(HOME_SCENE); }

void SelectCheckPointPanel::OnClickRank() {
    if (DreamloSocialPlatform* web = DreamloSocialPlatform::Instance())
        web->ShowLeaderboardUI(dreamloLeaderboardId);
    else
        Log::Error(Describe() + ": there is no DreamloSocialPlatform; the leaderboard does not open");
    // Logged whether or not a leaderboard could be opened.
    AnalyticsHelper::LogEvent(OPEN_LEADERBOARD_EVENT);
}

void SelectCheckPointPanel::SetStartInteractable(bool interactable) {
    if (Button* button = startButton.Get()) button->interactable = interactable;
}

}  // namespace prism
