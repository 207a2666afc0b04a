/*
 * Puts the current player's id in front of the key and hands the call to Prefs under the full key.
 * The id is read on every call, so a change of player takes effect at the next access. All calls
 * share one key buffer and so belong on one thread.
 */
#include "app/player_setting_rw.hpp"

#include <string>

#include "app/player_setting.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

// The player-scoped key, built in one buffer that keeps its storage: values
// read and written during play (a diamond picked up) allocate nothing once warm.
std::string_view ScopedKey(std::string_view key) {
    // The returned view points into this buffer and the next call overwrites it, so use each key
    // before asking for another and do not keep it.
    static std::string buffer;
    buffer.assign(PlayerSetting::UUID()).append(":").append(key);
    return buffer;
}

}  // namespace

std::string PlayerSettingRW::getPlayerString(std::string_view key) {
    return Prefs::GetString(ScopedKey(key), "");
}

int PlayerSettingRW::getPlayerIntValue(std::string_view key, int defaultValue) {
    return Prefs::GetInt(ScopedKey(key), defaultValue);
}

float PlayerSettingRW::getPlayerFloatValue(std::string_view key, float defaultValue) {
    return Prefs::GetFloat(ScopedKey(key), defaultValue);
}

std::optional<KeyValueStore::Value> PlayerSettingRW::getPlayerValue(std::string_view key) {
    return Prefs::Get(ScopedKey(key));
}

bool PlayerSettingRW::hasPlayerKey(std::string_view key) { return Prefs::HasKey(ScopedKey(key)); }

bool PlayerSettingRW::setPlayerValue(std::string_view key, std::string_view value) {
    return Prefs::SetString(ScopedKey(key), value);
}

bool PlayerSettingRW::setPlayerValue(std::string_view key, int value) {
    return Prefs::SetInt(ScopedKey(key), value);
}

bool PlayerSettingRW::setPlayerValue(std::string_view key, float value) {
    return Prefs::SetFloat(ScopedKey(key), value);
}

bool PlayerSettingRW::RemoveKey(std::string_view key) {
    return Prefs::DeleteKey(ScopedKey(key));
}

}  // namespace prism
