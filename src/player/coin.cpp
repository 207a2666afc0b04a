/*
 * Credits a touched coin to one lane's counter, takes the coin out of play, and plays its sound.
 */
#include "player/coin.hpp"

#include "app/math_util.hpp"
#include "audio/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "player/player_pickup.hpp"

namespace prism {

void Coin::Picked(PlayerPickup& playerPickup, int fromRoad) {
    // A lane out of range throws here, before the count changes or the coin is deactivated.
    int& count = playerPickup.pickups.at(std::size_t(fromRoad));
    count = MathUtil::SaturatingAdd(count, coinValue);
    gameObject().SetActive(false);
}

void Coin::TryPlayIntervalPickAudio() {
    // A coin without an AudioSource is picked up silently.
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) AudioManager::PlayEffect(source);
}

}  // namespace prism
