#include "assets/player_assets_center.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "player/player_setting_rw.hpp"

namespace prism {

int PlayerAssetsCenter::AddDiamonds(int diamondIndex, int addition) {
    if (diamondIndex < 0 || diamondIndex >= COLOR_COUNT)
        throw std::out_of_range("PlayerAssetsCenter: there is no diamond colour " + std::to_string(diamondIndex));
    return AddPlayerItem(DIAMOND_KEY_PREFIX + std::to_string(diamondIndex), addition);
}

int PlayerAssetsCenter::AddPlayerItem(const std::string& key, int addition) {
    const int old = PlayerSettingRW::getPlayerIntValue(key, 0);
    const int updated = std::max(0, old + addition);
    if (!PlayerSettingRW::setPlayerValue(key, updated)) {
        Log::Error("PlayerAssetsCenter: " + key + " stays " + std::to_string(old) + ": the store refused " +
                   std::to_string(updated));
        return old;
    }
    return updated;
}

void PlayerAssetsCenter::Awake() {
    if (instance && instance.Get() != this) {
        Log::Info("New Instance Of PlayerAssetsCenter Was Destroyed");
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void PlayerAssetsCenter::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace prism
