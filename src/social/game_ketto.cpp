/*
 * Keeps one portal settings object alive across scenes and ties the ranking service's lifetime to
 * it. Awake decides whether this object stays, then creates the service and signs its user in;
 * Start applies the ad-free date; OnDestroy withdraws the service before freeing it.
 */
#include "social/game_ketto.hpp"

#include "ads/ad_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/services/date_time_text.hpp"
#include "app/game_edition.hpp"
#include "social/active_social_service.hpp"
#include "social/social_ketto_platform.hpp"

namespace prism {

std::optional<int64_t> GameKetto::noAdVersionLimit() const {
    // Tick 0 is earlier than the present, so the comparison in Start fails and an empty text
    // suppresses nothing.
    if (noAdVersionLimitDateString.empty()) return int64_t(0);
    if (auto ticks = DateTimeText::ParseUsDateTime(noAdVersionLimitDateString)) return ticks;
    if (auto ticks = DateTimeText::ParseIsoDateTime(noAdVersionLimitDateString)) return ticks;
    Log::Error("GameKetto: the ad-free date \"" + noAdVersionLimitDateString +
               "\" is not a date (M/d/yyyy or yyyy-MM-dd); ads stay as they are");
    return std::nullopt;
}

SocialKettoPlatform* GameKetto::Platform() {
    GameKetto* ketto = Instance();
    return ketto ? ketto->platform.get() : nullptr;
}

void GameKetto::Awake() {
    if (GameEdition::Current() != GameEdition::Edition::Portal) {
        Destroy(gameObject());
        return;
    }
    // A second copy leaves before it creates a platform, so the first one's service stays in use.
    if (instance.Get() && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    // The launch makes it the active service (GameLaunched); its handlers
    // listen to the bridge from now on.
    platform = std::make_unique<SocialKettoPlatform>();
    platform->Authenticate(platform->localUser(), ILocalPlayer::AuthenticateCallback{});
}

void GameKetto::Start() {
    // Objects that Awake turned away did not become the instance and must not touch the ad flag.
    if (instance.Get() != this) return;
    const std::optional<int64_t> limit = noAdVersionLimit();
    // The comparison is strict: at the limit tick itself the flag is no longer set.
    if (limit && Clock::LocalNowTicks() < *limit) AdManager::SetIsNoAdVersion(true);
}

void GameKetto::OnDestroy() {
    // Must precede the reset, which frees the object this pointer names.
    if (platform) ActiveSocialService::Clear(platform.get());
    platform.reset();
    // A duplicate being destroyed must not clear the surviving instance.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace prism
