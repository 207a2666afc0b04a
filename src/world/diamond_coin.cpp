#include "world/diamond_coin.hpp"

#include "assets/player_assets_center.hpp"
#include "platform/core/game_object.hpp"
#include "player/player_pickup.hpp"
#include "player/run_recorder.hpp"

namespace prism {

void DiamondCoin::Awake() { coinValue = 0; }

void DiamondCoin::Picked(PlayerPickup& playerPickup, int fromRoad) {
    playerPickup.pickups.at(std::size_t(fromRoad)) += coinValue;
    // A watched run gives nothing: its diamonds were given when it was played.
    const RunRecorder* recorder = RunRecorder::Instance();
    if (!recorder || !recorder->IsPlaying()) PlayerAssetsCenter::AddDiamonds(fromRoad, diamondValue);
    gameObject().SetActive(false);
}

}  // namespace prism
