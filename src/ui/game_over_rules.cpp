#include "ui/game_over_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace prism {
namespace {

constexpr int64_t INT_LOW = std::numeric_limits<int>::min();
constexpr int64_t INT_HIGH = std::numeric_limits<int>::max();

int Saturated(int64_t value) { return int(std::clamp(value, INT_LOW, INT_HIGH)); }

}  // namespace

int ComboActions(std::span<const int> combos) {
    int64_t sum = 0;
    for (int combo : combos) sum += combo;
    return Saturated(sum);
}

int ComboPoints(int comboActions, int comboToScore) { return Saturated(int64_t(comboActions) * comboToScore); }

int RunScore(float distance, int comboPoints) {
    // Converting a float beyond the int range (or a NaN) to int is undefined, so it is clamped first.
    const double whole = std::isnan(distance) ? 0.0 : std::trunc(double(distance));
    const int64_t metres = int64_t(std::clamp(whole, double(INT_LOW), double(INT_HIGH)));
    return Saturated(metres + comboPoints);
}

CoinConversion ConvertCoins(const ColorCounts& runCoins, const ColorCounts& storedMaterials,
                            const ColorCounts& storedDiamonds, int materialPerDiamond) {
    CoinConversion out;
    for (std::size_t c = 0; c < runCoins.size(); ++c) {
        // Summed wide: the diamonds and the rest come from the true count, and
        // only what is stored or shown is clamped to the int range.
        const int64_t total = int64_t(runCoins[c]) + storedMaterials[c];
        const int64_t made = materialPerDiamond > 0 && total > 0 ? total / materialPerDiamond : 0;
        out.counted[c] = Saturated(total);
        out.materials[c] = Saturated(total - made * materialPerDiamond);
        out.diamonds[c] = int(std::clamp<int64_t>(storedDiamonds[c] + made, 0, INT_HIGH));
    }
    return out;
}

AdBreak DecideAdBreak(int adBreaks) {
    const bool late = adBreaks >= LATE_AD_BREAK;
    return {std::find(LOCAL_AD_TURNS.begin(), LOCAL_AD_TURNS.end(), adBreaks) != LOCAL_AD_TURNS.end(),
            late ? 7 : 6, late ? 5 : 3};
}

}  // namespace prism
