/*
 * Shows the timed reward's countdown, lets a rewarded video shorten it and animates the diamonds
 * when they arrive. Start subscribes to the reward processor and the ad hub; their events then
 * drive the text, the flights and the cooldown, while Update only moves the busy bar. Both paths
 * share videoAdProgressTimer, where a negative value stops the bar. The references kept from Start
 * let the release methods remove the handlers from the same objects they were added to.
 */
#include "assets/diamonds_cd_panel.hpp"

#include <string>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_hud.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

// Fetches a component that the text's object must carry. A missing one is an error in the panel's
// setup, so it throws with the object's path instead of handing back null.
template <class T>
T& Part(const Text& text) {
    T* part = text.gameObject().GetComponent<T>();
    if (!part)
        throw NullReferenceError("DiamondsCDPanel: " + text.gameObject().Path() + " cannot show a localised term");
    return *part;
}

}  // namespace

DiamondsCDPanel* DiamondsCDPanel::StartPanel(Canvas& canvas, const ObjectTemplate& panelTemplate) {
    GameObject& panelObject = Instantiate(panelTemplate, &canvas.gameObject());
    DiamondsCDPanel* panel = panelObject.GetComponent<DiamondsCDPanel>();
    if (!panel) {
        Log::Error("DiamondsCDPanel: the panel template \"" + panelTemplate.name + "\" has no DiamondsCDPanel");
        Destroy(panelObject);
    }
    return panel;
}

void DiamondsCDPanel::Start() {
    DiamondsHUD& hud = diamondHud.Require();
    // The counters are read from the store once, here. Later rewards raise them flight by flight,
    // so they trail the store until the last diamond lands.
    hud.diamonds = PlayerAssetsCenter::GetPlayerDiamonds();
    hud.UpdateDiamondsTexts();

    if (DiamondTimingRewardProcessor* timing = ItemCDManager::GetProcessor<DiamondTimingRewardProcessor>()) {
        timing->onTicking.Add(this, &DiamondsCDPanel::ProcessorOnTicking);
        timing->onTickFinished.Add(this, &DiamondsCDPanel::ProcessorOnTickFinished);
        processor = timing;
    } else {
        Log::Warning("DiamondsCDPanel: there is no timed diamond reward to show");
    }
    Part<Localize>(cdText.Require()).SetTerm("");

    AdManager* manager = AdManager::Instance();
    AdManagerExtensionAdMob::CloseAdmobBanner(manager);
    if (InsertTypeAdHub* hub = AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(manager)) {
        hub->onVideoAdClosed.Add(this, &DiamondsCDPanel::OnVideoAdClosed);
        hub->onVideoAdReadyToPlay.Add(this, &DiamondsCDPanel::OnVideoReady);
        hub->onVideoAdRewarded.Add(this, &DiamondsCDPanel::OnAdRewarded);
        // Must be set before the IsVideoAdReady call below, which looks at adHub; otherwise a
        // video that is already loaded would count as missing and the bar would start.
        adHub = hub;
    }
    // A loaded video empties and stops the bar at once; otherwise a timer of 0 sets it running.
    if (IsVideoAdReady())
        OnVideoAdLoaded();
    else
        videoAdProgressTimer = 0;

    if (GameObject* kettoAd = gameObject().Find(KETTO_AD_CHILD)) kettoAd->SetActive(false);
}

void DiamondsCDPanel::Update() { UpdateAdLoadingProgress(); }

void DiamondsCDPanel::OnDestroy() {
    ReleaseAdEvent();
    ReleaseProcessor();
}

// Subscriptions are dropped before the object is given up. OnDestroy releases again, but by then
// both references are empty and nothing is removed twice.
void DiamondsCDPanel::ClosePanel() {
    ReleaseAdEvent();
    ReleaseProcessor();
    Destroy(gameObject());
}

void DiamondsCDPanel::ReleaseAdEvent() {
    if (InsertTypeAdHub* hub = adHub.Get()) {
        hub->onVideoAdClosed.Remove(this, &DiamondsCDPanel::OnVideoAdClosed);
        hub->onVideoAdReadyToPlay.Remove(this, &DiamondsCDPanel::OnVideoReady);
        hub->onVideoAdRewarded.Remove(this, &DiamondsCDPanel::OnAdRewarded);
    }
    adHub.Reset();
}

void DiamondsCDPanel::ReleaseProcessor() {
    if (DiamondTimingRewardProcessor* timing = processor.Get()) {
        timing->onTicking.Remove(this, &DiamondsCDPanel::ProcessorOnTicking);
        timing->onTickFinished.Remove(this, &DiamondsCDPanel::ProcessorOnTickFinished);
    }
    processor.Reset();
}

// No hub counts as no video, so the bar keeps running in that case.
bool DiamondsCDPanel::IsVideoAdReady() const {
    const InsertTypeAdHub* hub = adHub.Get();
    return hub && hub->IsVideoLoaded();
}

void DiamondsCDPanel::OnClickWatchingRewardAD() { PlayAd(); }

bool DiamondsCDPanel::PlayAd() {
    InsertTypeAdHub* hub = adHub.Get();
    if (!hub) {
        Log::Warning("DiamondsCDPanel: there is no ad hub to play a rewarded video");
        return false;
    }
    return hub->PlayRewardAdVideo();
}

void DiamondsCDPanel::ProcessorOnTicking(DiamondTimingRewardProcessor& timing) {
    Text& tips = tipsText.Require();
    if (!tips.gameObject().activeSelf()) tips.gameObject().SetActive(true);
    // Integer division truncates toward zero: 119.9 seconds left show as 119.
    const int64_t seconds = (timing.EndTicks - Clock::UtcNowTicks()) / Clock::TICKS_PER_SECOND;
    // The text changes once a second; the checks in between would only repeat it.
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    Text& text = cdText.Require();
    Part<Localize>(text).SetTerm(TIMING_TERM);
    Part<LocalizationParamsManager>(text).SetParameterValue(TIMING_PARAMETER, std::to_string(seconds), false);
}

void DiamondsCDPanel::ProcessorOnTickFinished(DiamondTimingRewardProcessor& timing) {
    tipsText.Require().gameObject().SetActive(false);
    Part<Localize>(cdText.Require()).SetTerm(NO_REWARDS_TERM);
    // The finished note has replaced the number, so the next cooldown must write its first number
    // even if it equals the last one shown.
    shownSeconds = -1;

    DiamondsHUD& hud = diamondHud.Require();
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i) {
        const int reward = timing.diamondsReward[std::size_t(i)];
        // A colour without a reward gets no flight and is not counted in flightsInAir, so the
        // landing sound does not wait for it.
        if (reward <= 0) continue;
        GameObject& flying = hud.CreateAnimDiamond(i, spawns[std::size_t(i)].Require().transform().position());
        ++flightsInAir;
        // The flight lasts a second, in which the panel or the diamond may be destroyed. The
        // callback therefore holds Refs and checks each one, and it copies the colour and amount
        // because it runs after this loop has ended.
        TweenPosition(flying.transform(), hud.DefaultPosition(i), REWARD_FLIGHT_SECONDS)
            .OnComplete([self = Ref<DiamondsCDPanel>(this), flyingRef = Ref<GameObject>(&flying), i, reward] {
                if (GameObject* done = flyingRef.Get()) Destroy(*done);
                if (DiamondsCDPanel* panel = self.Get()) panel->LandRewardFlight(i, reward);
            });
    }
}

void DiamondsCDPanel::LandRewardFlight(int index, int reward) {
    // The store already holds the reward; the counter catches up with it here.
    DiamondsHUD& hud = diamondHud.Require();
    hud.AddDiamonds(index, reward);
    // Three flights count down 3, 2, 1, 0, and only the last landing plays the sound, so it is
    // heard once per reward.
    if (--flightsInAir > 0) return;
    AudioManager::PlayEffect(hud.gameObject().GetComponent<AudioSource>());
}

// Makes at most one step per frame, however long the frame was. Each step also asks whether a
// video is loaded, so the bar stops even when no ready event arrived.
void DiamondsCDPanel::UpdateAdLoadingProgress() {
    if (videoAdProgressTimer < 0) return;
    videoAdProgressTimer += Time::deltaTime();
    if (videoAdProgressTimer < AD_PROGRESS_STEP_SECONDS) return;
    videoAdProgressTimer = 0;
    if (IsVideoAdReady()) {
        OnVideoAdLoaded();
        return;
    }
    Slider& bar = loadingAdProgress.Require();
    // While waiting, 0.5 becomes 0.49, but 0.03 is below the restart mark and jumps back to 1, so
    // the moving bar does not run empty. An empty bar is left to mean that a video is ready.
    if (bar.value() >= AD_PROGRESS_RESTART)
        bar.SetValue(bar.value() - AD_PROGRESS_STEP);
    else
        bar.SetValue(1);
}

void DiamondsCDPanel::OnVideoAdLoaded() {
    loadingAdProgress.Require().SetValue(0);
    videoAdProgressTimer = -1;
}

void DiamondsCDPanel::OnVideoReady(InsertTypeAdHub&, const void*) { OnVideoAdLoaded(); }

void DiamondsCDPanel::OnAdRewarded(InsertTypeAdHub&, const void*) { OnVideoAdWatched(); }

// StartItemCD leaves a running cooldown unchanged, so a running one has its finish time reset
// instead. With none running, a new short cooldown is started, so a watched video leads to a
// reward either way.
void DiamondsCDPanel::OnVideoAdWatched() {
    if (ItemCDManager::IsItemOnCDTicking<DiamondTimingRewardProcessor>())
        ItemCDManager::ResetCDFinishedTime<DiamondTimingRewardProcessor>(VIDEO_REWARD_SPAN);
    else
        ItemCDManager::StartItemCD<DiamondTimingRewardProcessor>(VIDEO_REWARD_SPAN);
    loadingAdProgress.Require().SetValue(1);
    // The negative timer keeps UpdateAdLoadingProgress from draining the bar that was just filled.
    videoAdProgressTimer = -1;
}

// Closing a video changes nothing here, since the shorter wait comes from the rewarded event
// alone.
void DiamondsCDPanel::OnVideoAdClosed(InsertTypeAdHub&, const void*) {}

}  // namespace prism
