#include "world/diamond_coin.hpp"

#include "assets/player_assets_center.hpp"
#include "platform/core/game_object.hpp"
#include "player/player_pickup.hpp"

namespace prism {

void DiamondCoin::Awake() { coinValue = 0; }

void DiamondCoin::Picked(PlayerPickup& playerPickup, int fromRoad) {
    playerPickup.pickups.at(std::size_t(fromRoad)) += coinValue;
    PlayerAssetsCenter::AddDiamonds(fromRoad, diamondValue);
    gameObject().SetActive(false);
}

}  // namespace prism
