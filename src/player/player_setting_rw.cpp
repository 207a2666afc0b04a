/*
 * Reads and writes typed preferences, passing every key through PlayerSetting::GetPlayerSettingKey
 * first, so a value must be read and removed with the same key it was written under.
 */
#include "player/player_setting_rw.hpp"

#include "platform/store/prefs.hpp"
#include "player/player_setting.hpp"

namespace prism {

std::string PlayerSettingRW::getPlayerString(std::string_view key) {
    return Prefs::GetString(PlayerSetting::GetPlayerSettingKey(key), "");
}

int PlayerSettingRW::getPlayerIntValue(std::string_view key, int defaultValue) {
    return Prefs::GetInt(PlayerSetting::GetPlayerSettingKey(key), defaultValue);
}

float PlayerSettingRW::getPlayerFloatValue(std::string_view key, float defaultValue) {
    return Prefs::GetFloat(PlayerSetting::GetPlayerSettingKey(key), defaultValue);
}

bool PlayerSettingRW::setPlayerValue(std::string_view key, std::string_view value) {
    return Prefs::SetString(PlayerSetting::GetPlayerSettingKey(key), value);
}

// A bool argument lands here by promotion and is stored as 0 or 1.
bool PlayerSettingRW::setPlayerValue(std::string_view key, int value) {
    return Prefs::SetInt(PlayerSetting::GetPlayerSettingKey(key), value);
}

// A double fits the int and float overloads here equally well, so pass 1.5f rather than 1.5.
bool PlayerSettingRW::setPlayerValue(std::string_view key, float value) {
    return Prefs::SetFloat(PlayerSetting::GetPlayerSettingKey(key), value);
}

bool PlayerSettingRW::RemoveKey(std::string_view key) {
    return Prefs::DeleteKey(PlayerSetting::GetPlayerSettingKey(key));
}

}  // namespace prism
