#pragma once
// The player's lasting assets: diamonds of the three colours (the game's
// currency), colour materials (coins not yet made into diamonds) and the best
// score per scene. Every value is an integer kept in the persistent store
// under a player-scoped key and read from it every time (nothing is cached),
// and every change is written at once. The operations are class-level; the
// component is the process's one shared instance, kept across scene loads.
//
// Colour index: 0 red, 1 yellow, 2 blue. An index outside 0..2 is
// std::out_of_range.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PlayerAssetsCenter : public Component {
public:
    static constexpr int COLOR_COUNT = 3;
    static constexpr const char* DIAMOND_KEY_PREFIX = "diamond_";
    static constexpr const char* MATERIAL_KEY_PREFIX = "material_";
    static constexpr const char* BEST_SCORE_KEY_PREFIX = "best_dis_";
    static constexpr const char* LENGTH_MISMATCH_MESSAGE = "Items Length Must Equals Values Length";

    static PlayerAssetsCenter* Instance() { return instance.Get(); }

    // "diamond_0" … "diamond_2", the item keys of the three diamond colours.
    static const std::array<std::string, COLOR_COUNT>& DiamondKeys();

    // Any player item by its key (the part after the player id): 0 when
    // absent. A key that holds something other than a count (text, a float,
    // a value no kind fits: a damaged store) reads 0 with a warning, and no
    // operation here overwrites it: it is kept for inspection.
    static int GetPlayerItem(std::string_view key);
    // False (logged) when the store refused the value or the key holds
    // something other than a count.
    static bool SetPlayerItem(std::string_view key, int value);
    // The stored count plus `addition`, raised to 0 if negative; stores and
    // returns it (the old count when the store refused the write). A stored
    // count below 0 (a damaged store) counts from 0, so the addition is not
    // swallowed by it.
    static int AddPlayerItem(std::string_view key, int addition);

    static int GetPlayerDiamonds(int diamondIndex);
    static std::array<int, COLOR_COUNT> GetPlayerDiamonds();
    // As AddPlayerItem on the diamond key of the colour.
    static int AddDiamonds(int diamondIndex, int addition);

    static int GetColorMaterials(int colorIndex);
    static std::array<int, COLOR_COUNT> GetColorMaterials();
    static int AddColorMaterials(int colorIndex, int addition);
    // Stores `value` as it is (no floor at 0) and returns the count held before.
    static int SetColorMaterials(int colorIndex, int value);

    static int GetBestScore(std::string_view sceneName);
    // Stores `gameScore` only when it beats the stored best; returns the best
    // after the call (so a tie returns the score itself).
    static int SetBestScore(std::string_view sceneName, int gameScore);

    // Whether every item is held at least at its value (equal counts pass).
    // Arrays of different lengths are std::invalid_argument with
    // LENGTH_MISMATCH_MESSAGE.
    static bool ItemsGreaterThan(std::span<const std::string> items, std::span<const int> values);

    void Awake() override;
    void OnDestroy() override;

private:
    static std::string ColorKey(const char* prefix, int colorIndex);

    static inline Ref<PlayerAssetsCenter> instance;
};

}  // namespace prism
