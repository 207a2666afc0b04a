/*
 * Reads and changes the player's diamonds, colour materials and best scores, all kept as integers
 * in the player-scoped store. The public functions build a key and mostly go through
 * GetPlayerItem, SetPlayerItem or AddPlayerItem, which share ReadCount to tell a usable count from
 * a value of another kind. Such a value reads as 0, and SetPlayerItem and AddPlayerItem refuse to
 * overwrite it. The component part only keeps a single instance registered across scenes; the
 * counts do not depend on it.
 */
#include "assets/player_assets_center.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "app/player_setting.hpp"
#include "app/player_setting_rw.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace prism {

// Built once, on the first call, and returned by reference, so price checks do not assemble the
// strings again.
const std::array<std::string, PlayerAssetsCenter::COLOR_COUNT>& PlayerAssetsCenter::DiamondKeys() {
    static const std::array<std::string, COLOR_COUNT> keys{ColorKey(DIAMOND_KEY_PREFIX, 0),
                                                           ColorKey(DIAMOND_KEY_PREFIX, 1),
                                                           ColorKey(DIAMOND_KEY_PREFIX, 2)};
    return keys;
}

// Colour 2 gives the prefix followed by "2". The range check keeps a bad index from creating a
// stray key in the store.
std::string PlayerAssetsCenter::ColorKey(const char* prefix, int colorIndex) {
    if (colorIndex < 0 || colorIndex >= COLOR_COUNT)
        throw std::out_of_range("PlayerAssetsCenter: there is no colour " + std::to_string(colorIndex));
    return prefix + std::to_string(colorIndex);
}

namespace {

// What a count's key holds: the count, or (when `damaged` is set) a value of
// another kind, described for the log.
struct StoredCount {
    int count = 0;
    std::optional<std::string> damaged;
};

// Separates three cases: an integer is the count, a value of another kind gives 0 with a
// description, and an absent key gives 0 without one, since a player who never earned the item
// simply has none.
StoredCount ReadCount(std::string_view key) {
    const auto value = PlayerSettingRW::getPlayerValue(key);
    if (value) {
        if (const int* count = std::get_if<int>(&*value)) return {*count, std::nullopt};
        if (const float* number = std::get_if<float>(&*value)) return {0, "the float " + std::to_string(*number)};
        // Long text is cut for the log: 45 characters show as the first 40 and an ellipsis.
        constexpr std::size_t SHOWN = 40;
        const std::string& text = std::get<std::string>(*value);
        return {0, "the text \"" + text.substr(0, SHOWN) + (text.size() > SHOWN ? "…" : "") + "\""};
    }
    // The store has said what it holds, in its own warning.
    if (PlayerSettingRW::hasPlayerKey(key)) return {0, "a value of no kind the store knows"};
    return {};
}

std::string Scoped(std::string_view key) { return PlayerSetting::GetPlayerSettingKey(key); }

std::string Signed(int value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

// Logs a damaged value but still returns 0, so callers cannot tell it from an empty count.
int PlayerAssetsCenter::GetPlayerItem(std::string_view key) {
    const StoredCount stored = ReadCount(key);
    if (stored.damaged)
        Log::Warning("PlayerAssetsCenter: " + Scoped(key) + " holds " + *stored.damaged +
                     ", not a count; it reads as 0 and is kept as it is");
    return stored.count;
}

// False means that the stored value is unchanged, either because it is not a count or because the
// store refused the write.
bool PlayerAssetsCenter::SetPlayerItem(std::string_view key, int value) {
    if (const StoredCount stored = ReadCount(key); stored.damaged) {
        Log::Warning("PlayerAssetsCenter: " + Scoped(key) + " holds " + *stored.damaged + ", not a count; it is kept and " +
                     std::to_string(value) + " is not stored");
        return false;
    }
    // The store logs why it refused; the caller's value is simply not kept.
    return PlayerSettingRW::setPlayerValue(key, value);
}

// Returns the count that holds after the call: the updated one, the old one when the store
// refuses, or 0 when the key holds something else. A negative addition spends.
int PlayerAssetsCenter::AddPlayerItem(std::string_view key, int addition) {
    const StoredCount stored = ReadCount(key);
    if (stored.damaged) {
        Log::Warning("PlayerAssetsCenter: " + Scoped(key) + " holds " + *stored.damaged +
                     ", not a count; it is kept and the change of " + Signed(addition) + " is not stored");
        return 0;
    }
    const int old = stored.count;
    if (old < 0)
        Log::Warning("PlayerAssetsCenter: " + Scoped(key) + " held " + std::to_string(old) +
                     ", below 0; the change of " + Signed(addition) + " counts from 0");
    // Summed wide so that a sum beyond the 32-bit range saturates instead of wrapping.
    const int64_t sum = int64_t(std::max(old, 0)) + int64_t(addition);
    // The result stays between 0 and the largest int: 5 with a change of -8 gives 0, not -3, and a
    // stored -4 with a change of 3 gives 3. Callers that must not underpay have to check the
    // balance first, as ItemsGreaterThan does.
    const int updated = int(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    if (!PlayerSettingRW::setPlayerValue(key, updated)) {
        Log::Error("PlayerAssetsCenter: " + std::string(key) + " stays " + std::to_string(old) +
                   ": the store refused " + std::to_string(updated));
        return old;
    }
    return updated;
}

int PlayerAssetsCenter::GetPlayerDiamonds(int diamondIndex) {
    return GetPlayerItem(ColorKey(DIAMOND_KEY_PREFIX, diamondIndex));
}

std::array<int, PlayerAssetsCenter::COLOR_COUNT> PlayerAssetsCenter::GetPlayerDiamonds() {
    return {GetPlayerDiamonds(0), GetPlayerDiamonds(1), GetPlayerDiamonds(2)};
}

int PlayerAssetsCenter::AddDiamonds(int diamondIndex, int addition) {
    return AddPlayerItem(ColorKey(DIAMOND_KEY_PREFIX, diamondIndex), addition);
}

int PlayerAssetsCenter::GetColorMaterials(int colorIndex) {
    return GetPlayerItem(ColorKey(MATERIAL_KEY_PREFIX, colorIndex));
}

std::array<int, PlayerAssetsCenter::COLOR_COUNT> PlayerAssetsCenter::GetColorMaterials() {
    return {GetColorMaterials(0), GetColorMaterials(1), GetColorMaterials(2)};
}

int PlayerAssetsCenter::AddColorMaterials(int colorIndex, int addition) {
    return AddPlayerItem(ColorKey(MATERIAL_KEY_PREFIX, colorIndex), addition);
}

// Returns the count held before the call, whether or not the new value was stored; a damaged entry
// gives 0.
int PlayerAssetsCenter::SetColorMaterials(int colorIndex, int value) {
    const std::string key = ColorKey(MATERIAL_KEY_PREFIX, colorIndex);
    const int previous = GetPlayerItem(key);
    SetPlayerItem(key, value);
    return previous;
}

int PlayerAssetsCenter::GetBestScore(std::string_view sceneName) {
    return GetPlayerItem(BEST_SCORE_KEY_PREFIX + std::string(sceneName));
}

// Returns the best score that stands after the call, which is the old one when it is equal or
// higher.
int PlayerAssetsCenter::SetBestScore(std::string_view sceneName, int gameScore) {
    const std::string key = BEST_SCORE_KEY_PREFIX + std::string(sceneName);
    const int best = GetPlayerItem(key);
    // An absent best reads as 0, so a first score of 0 or less is not written.
    if (best >= gameScore) return best;
    // A refused write leaves the old best in place, and that is what the caller must see.
    return PlayerSettingRW::setPlayerValue(key, gameScore) ? gameScore : best;
}

// Despite the name, equal counts pass: holding 5 against a value of 5 is enough. The two lists are
// matched by position, hence the length check, and empty lists give true.
bool PlayerAssetsCenter::ItemsGreaterThan(std::span<const std::string> items, std::span<const int> values) {
    if (items.size() != values.size()) throw std::invalid_argument(LENGTH_MISMATCH_MESSAGE);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (GetPlayerItem(items[i]) < values[i]) return false;
    return true;
}

void PlayerAssetsCenter::Awake() {
    // The first instance to wake stays registered; a later one destroys its own object and leaves
    // the registration alone.
    if (instance && instance.Get() != this) {
        Log::Info("New Instance Of PlayerAssetsCenter Was Destroyed");
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void PlayerAssetsCenter::OnDestroy() {
    // The comparison matters for a rejected duplicate, whose destruction must not clear the
    // registered instance.
    if (instance == this) instance.Reset();
}

}  // namespace prism
