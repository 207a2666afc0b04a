#include "app/bt_game_delegate.hpp"

#include "app/game_info.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_transaction.hpp"

namespace prism {

void BTGameDelegate::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    GameInfo::SetLaunchTimes(GameInfo::LaunchTimes() + 1);
    OnGameWillLaunch();
    DontDestroyOnLoad(gameObject());
}

void BTGameDelegate::Start() {
    if (instance.Get() != this) return;
    if (!GameInfo::HasFirstLaunchDateTime()) {
        // The date and whatever the first launch stores (a gift, its
        // switches) are kept together or not at all.
        StoreTransaction firstLaunch(Prefs::Current());
        GameInfo::SetFirstLaunchDateTime(Clock::LocalNowTicks());
        OnFirstLaunch();
        firstLaunch.Commit();
    }
    OnGameDidLaunched();
}

void BTGameDelegate::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace prism
