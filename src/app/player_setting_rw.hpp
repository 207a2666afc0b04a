#pragma once
// Typed access to player-scoped stored values: every key is first turned into
// the player's key ("<player id>:<key>"). Writers return false when the store
// refused the value (the store logs why).
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.hpp"

namespace prism {

class PlayerSettingRW {
public:
    // The empty string when absent.
    static std::string getPlayerString(std::string_view key);
    static int getPlayerIntValue(std::string_view key, int defaultValue = 0);
    static float getPlayerFloatValue(std::string_view key, float defaultValue = 0.0f);
    // The value of whatever kind; nullopt when absent or of no known kind.
    static std::optional<KeyValueStore::Value> getPlayerValue(std::string_view key);
    static bool hasPlayerKey(std::string_view key);

    static bool setPlayerValue(std::string_view key, std::string_view value);
    static bool setPlayerValue(std::string_view key, int value);
    static bool setPlayerValue(std::string_view key, float value);

    static bool RemoveKey(std::string_view key);
};

}  // namespace prism
