// The game's once-per-process flags, the edition, the player id and the
// listeners of the colour-shapes setting.
#include "app/game_edition.hpp"
#include "app/player_setting.hpp"
#include "app/producer_splash.hpp"
#include "app/rate_helper.hpp"
#include "app/replay_watch.hpp"
#include "app/request_android_permission.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    ProducerSplash::splashShown = false;
    RequestAndroidPermission::requested = false;
    PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID);
    PlayerSetting::onColorShapesChanged.Clear();
    RateHelper::ForgetProcessState();
    GameEdition::Set(GameEdition::Edition::Desktop);
    ReplayWatch::SetSpeed(1);
});
}  // namespace
}  // namespace prism::test
