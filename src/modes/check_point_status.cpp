/*
 * Turns a level's progress into JSON text under a per-level key of the player, and back again.
 */
#include "modes/check_point_status.hpp"

#include "app/player_setting_rw.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json_record.hpp"

namespace prism {

std::string CheckPointStatus::StatusKey(std::string_view checkPointName) {
    std::string key = KEY_PREFIX;
    key += checkPointName;
    return key;
}

CheckPointStatus CheckPointStatus::GetCheckPointStatus(std::string_view checkPointName) {
    const std::string key = StatusKey(checkPointName);
    const std::string text = PlayerSettingRW::getPlayerString(key);
    // The zeros set here are the answer when nothing is stored.
    CheckPointStatus status{std::string(checkPointName)};
    std::string error;
    if (!text.empty() && !JsonRecord::Read(text, status, &error))
        Log::Warning("CheckPointStatus: the stored record " + key + " is damaged (" + error +
                     "); the level reads as never played");
    return status;
}

bool CheckPointStatus::StoreCheckPointStatus(std::string_view checkPointName, const CheckPointStatus& status) {
    // The key comes from the argument, not from the name inside `status`; Members leaves that name
    // out, so the JSON does not hold it either.
    return PlayerSettingRW::setPlayerValue(StatusKey(checkPointName), JsonRecord::Write(status));
}

}  // namespace prism
