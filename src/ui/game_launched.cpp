/*
 * Runs the launch steps of the game and keeps the music quiet during ads. OnGameWillLaunch picks
 * the social service before signing in, OnFirstLaunch fills a new store, and OnGameDidLaunched
 * subscribes to the ad hub. OnDestroy undoes that subscription.
 */
#include "ui/game_launched.hpp"

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_insert_type_ad_hub.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "app/analytics_helper.hpp"
#include "app/game_app_config.hpp"
#include "app/game_edition.hpp"
#include "app/game_constants.hpp"
#include "app/game_info.hpp"
#include "app/player_setting.hpp"
#include "app/rate_helper.hpp"
#include "assets/player_assets_center.hpp"
#include "audio/audio_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/net/net.hpp"
#include "social/active_social_service.hpp"
#include "social/game_ketto.hpp"
#include "social/social_platform_center.hpp"
#include "social/social_platform_dreamlo_extension.hpp"
#include "social/social_platform_game_play_extension.hpp"

namespace prism {

void GameLaunched::OnGameWillLaunch() {
    SocialPlatformCenter* center = SocialPlatformCenter::Instance();
    if (GameEdition::Current() == GameEdition::Edition::Phone) {
        SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(center);
    } else if (GameEdition::Current() == GameEdition::Edition::Portal) {
        // The portal's ranking, which GameKetto holds for the portal edition.
        if (SocialKettoPlatform* portal = GameKetto::Platform())
            ActiveSocialService::Set(portal);
        else
            Log::Error("GameLaunched: the portal edition has no GameKetto; no social service is active");
    } else {
        SocialPlatformDreamloExtension::ActivateDreamlo(center);
    }
    // Comes after the choice above, so the service is in place at sign-in; it also runs when the
    // portal has none.
    SocialPlatformCenter::SignIn();
}

// Meant to run once per store: a second call would toggle music and sound off and add the diamonds
// again.
void GameLaunched::OnFirstLaunch() {
    if (!firstLaunchProbeUrl.empty()) Net::Get(firstLaunchProbeUrl);
    // Both start off in a fresh store, so one toggle each switches them on.
    AudioManager::ToggleMusic();
    AudioManager::ToogleSound();
    PlayerSetting::SetPlayerControllerType(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE);
    for (int colour = 0; colour < PlayerAssetsCenter::COLOR_COUNT; ++colour)
        PlayerAssetsCenter::AddDiamonds(colour, FIRST_LAUNCH_DIAMONDS);
    AnalyticsHelper::LogEvent(FIRST_LAUNCH_EVENT);
}

void GameLaunched::OnGameDidLaunched() {
    // Comes first, because the return for a missing hub would skip it.
    InitRateHelper();
    InsertTypeAdHub* hub = AdManagerExtensionInsertTypeAdHub::GetInsertTypeAdHub(AdManager::Instance());
    if (!hub) {
        Log::Warning(Describe() + ": no ad hub; the music is not muted during ads");
        return;
    }
    hub->onInsertTypeAdShown.Add(this, &GameLaunched::OnVideoAdStated);
    hub->onInsertTypeAdClosed.Add(this, &GameLaunched::OnVideoAdClosed);
    // OnDestroy needs this hub to remove the same two listeners.
    adHub = hub;
}

void GameLaunched::InitRateHelper() {
    RateHelper::iOSAppId = GameAppConfig::iOSAppId();
    // Launch 12 gives remainder 0 and tries the prompt; launch 13 gives 1 and does not.
    if (GameInfo::LaunchTimes() % RATE_PROMPT_EVERY == 0) RateHelper::TryShowRateAlert(GameAppConfig::RateAlertMessage());
}

// Muting and unmuting are a pair: an ad shown without a closing event would leave the music off.
void GameLaunched::OnVideoAdStated(InsertTypeAdHub&, const void*) { AudioManager::MuteBGM(); }

void GameLaunched::OnVideoAdClosed(InsertTypeAdHub&, const void*) { AudioManager::UnmuteBGM(); }

void GameLaunched::OnDestroy() {
    // The hub may outlive this object or be gone already; if it lives, its handlers must go.
    if (InsertTypeAdHub* hub = adHub.Get()) {
        hub->onInsertTypeAdShown.Remove(this, &GameLaunched::OnVideoAdStated);
        hub->onInsertTypeAdClosed.Remove(this, &GameLaunched::OnVideoAdClosed);
    }
    BTGameDelegate::OnDestroy();
}

}  // namespace prism
