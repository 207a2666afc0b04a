#pragma once
// The timed-reward panel opened when the player cannot pay in diamonds. It
// shows the countdown of the timed diamond reward, offers a rewarded video
// that cuts the wait to VIDEO_REWARD_SPAN (with a busy bar while no video is
// loaded), and flies the reward into its own diamond counter when it
// arrives. It does not close by itself. Whether closed or destroyed with its
// scene, it drops every subscription, so no cooldown or ad event reaches a
// panel that is gone.
#include <array>
#include <cstdint>

#include "assets/item_cd_manager.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Button;
class Canvas;
class DiamondTimingRewardProcessor;
class DiamondsHUD;
class InsertTypeAdHub;
class Slider;
class Text;

class DiamondsCDPanel : public Component {
public:
    static constexpr ItemCDManager::Timespan VIDEO_REWARD_SPAN = std::chrono::seconds(2);
    static constexpr float REWARD_FLIGHT_SECONDS = 1.0f;
    // The busy bar drains from 1 by AD_PROGRESS_STEP every AD_PROGRESS_STEP_SECONDS
    // and starts over once it is below AD_PROGRESS_RESTART.
    static constexpr float AD_PROGRESS_STEP_SECONDS = 0.01f;
    static constexpr float AD_PROGRESS_STEP = 0.01f;
    static constexpr float AD_PROGRESS_RESTART = 0.04f;
    static constexpr const char* TIMING_TERM = "TimingFormatSec";
    static constexpr const char* TIMING_PARAMETER = "NUM";
    static constexpr const char* NO_REWARDS_TERM = "NoRewards";
    // The web-portal edition's ad entry, which this panel hides.
    static constexpr const char* KETTO_AD_CHILD = "KettoAd";

    // The panel's own diamond counters.
    Ref<DiamondsHUD> diamondHud;
    // The countdown or the finished note (a localised text).
    Ref<Text> cdText;
    // The hint shown while the countdown runs.
    Ref<Text> tipsText;
    Ref<Slider> loadingAdProgress;
    Ref<Button> videoRewardAdButton;
    // Where the reward flight of each colour starts.
    std::array<Ref<GameObject>, PlayerAssetsCenter::COLOR_COUNT> spawns;
    // Time since the last step of the busy bar; negative: the bar is stopped.
    float videoAdProgressTimer = 0;

    // A copy of the template under the canvas; its DiamondsCDPanel, or null
    // (logged, the copy removed) when the template has none.
    static DiamondsCDPanel* StartPanel(Canvas& canvas, const ObjectTemplate& panelTemplate);

    // The watch-video button.
    void OnClickWatchingRewardAD();
    // Asks the ad hub for a rewarded video; false when none played.
    bool PlayAd();
    // Drops the subscriptions and removes the panel.
    void ClosePanel();
    bool IsVideoAdReady() const;

    void ProcessorOnTicking(DiamondTimingRewardProcessor& processor);
    void ProcessorOnTickFinished(DiamondTimingRewardProcessor& processor);
    void UpdateAdLoadingProgress();
    void OnVideoAdLoaded();
    void OnVideoReady(InsertTypeAdHub& hub, const void* adSender);
    void OnAdRewarded(InsertTypeAdHub& hub, const void* adSender);
    void OnVideoAdWatched();
    void OnVideoAdClosed(InsertTypeAdHub& hub, const void* adSender);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseAdEvent();
    void ReleaseProcessor();
    void LandRewardFlight(int index, int reward);

    Ref<DiamondTimingRewardProcessor> processor;
    Ref<InsertTypeAdHub> adHub;
    // The whole seconds the countdown shows; -1 before the first.
    int64_t shownSeconds = -1;
    int flightsInAir = 0;
};

}  // namespace prism
