#include "app/bt_game_delegate.hpp"

#include "app/game_info.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/game_object.hpp"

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
    if (GameInfo::LaunchTimes() == 1) {
        GameInfo::SetFirstLaunchDateTime(Clock::LocalNowTicks());
        OnFirstLaunch();
    }
    OnGameDidLaunched();
}

void BTGameDelegate::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace prism
