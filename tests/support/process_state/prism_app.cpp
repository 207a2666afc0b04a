// The game's once-per-process flags and the player id.
#include "app/player_setting.hpp"
#include "app/producer_splash.hpp"
#include "app/request_android_permission.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    ProducerSplash::splashShown = false;
    RequestAndroidPermission::requested = false;
    PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID);
});
}  // namespace
}  // namespace prism::test
