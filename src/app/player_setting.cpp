/*
 * Holds the process-wide player id, builds scoped keys from it and keeps two settings through
 * PlayerSettingRW, which reads the id back from UUID(). Changing the id therefore points later
 * reads and writes at another player's values.
 */
#include "app/player_setting.hpp"

#include <stdexcept>

#include "app/player_setting_rw.hpp"

namespace prism {

const std::string& PlayerSetting::UUID() {
    // Static because a reference is returned, which must outlive the call.
    static const std::string fallback = DEFAULT_UUID;
    return _uuid.empty() ? fallback : _uuid;
}

std::string PlayerSetting::GetPlayerSettingKey(std::string_view key) {
    const std::string& id = UUID();
    std::string out;
    out.reserve(id.size() + 1 + key.size());
    out.append(id).append(":").append(key);
    return out;
}

void PlayerSetting::SetPlayerUUID(std::string_view uuid) {
    if (uuid.empty()) throw std::invalid_argument("UUID Can Not Be Empty");
    _uuid = uuid;
}

int PlayerSetting::PlayerControllerType() { return PlayerSettingRW::getPlayerIntValue(CONTROLLER_TYPE_KEY, 0); }

bool PlayerSetting::SetPlayerControllerType(int type) {
    return PlayerSettingRW::setPlayerValue(CONTROLLER_TYPE_KEY, type);
}

bool PlayerSetting::ColorShapes() { return PlayerSettingRW::getPlayerIntValue(COLOR_SHAPES_KEY, 1) != 0; }

bool PlayerSetting::SetColorShapes(bool on) {
    // The event is raised only after the store took the value, so a refused write leaves listeners
    // as they were.
    if (!PlayerSettingRW::setPlayerValue(COLOR_SHAPES_KEY, on ? 1 : 0)) return false;
    onColorShapesChanged.Raise(on);
    return true;
}

}  // namespace prism
