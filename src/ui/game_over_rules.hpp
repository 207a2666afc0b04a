#pragma once
// The rules of the game-over screen as plain values in and out: the run's
// score, the conversion of coins into diamonds and the pace of ad breaks. The
// screen reads the store and the ad manager, asks these, and then writes or
// acts on what they answer, so each rule can be read and checked on its own.
//
// Every sum saturates at the 32-bit range: stored counts come from a store
// that may hold anything, and a wrapped count would turn a rich player poor.
#include <array>
#include <span>

namespace prism {

// One count per colour: 0 red, 1 yellow, 2 blue.
using ColorCounts = std::array<int, 3>;

// The actions of all recorded air combos of a run.
int ComboActions(std::span<const int> combos);
// `comboToScore` points per combo action.
int ComboPoints(int comboActions, int comboToScore);
// The whole part of the distance (truncated toward zero; no distance, a NaN,
// counts 0) plus the combo points.
int RunScore(float distance, int comboPoints);

// The whole outcome of converting a run's coins, computed before anything is
// stored, so that the stored counts change together or not at all.
struct CoinConversion {
    // Run coins plus stored materials: where the on-screen count starts.
    ColorCounts counted{};
    // The stored diamonds after the conversion.
    ColorCounts diamonds{};
    // The stored materials after the conversion: where the count ends.
    ColorCounts materials{};
};

// `materialPerDiamond` counted coins of a colour make one diamond of it; the
// rest stays as materials. Only a positive count makes diamonds: a negative
// one (a damaged store) stays as it is rather than taking diamonds away, and
// with `materialPerDiamond` not above 0 every coin stays a material. Stored
// diamonds never go below 0.
CoinConversion ConvertCoins(const ColorCounts& runCoins, const ColorCounts& storedMaterials,
                            const ColorCounts& storedDiamonds, int materialPerDiamond);

// The ad breaks (counted by the ad manager) at which a cross-promotion ad is
// offered first.
inline constexpr std::array<int, 2> LOCAL_AD_TURNS = {5, 10};
// From this ad break on, videos and interstitials come less often.
inline constexpr int LATE_AD_BREAK = 16;

// What the ad break after a count offers: a cross-promotion ad first or not,
// then a video every `videoIndex`-th and an interstitial every
// `interstitialIndex`-th break.
struct AdBreak {
    bool crossPromotionFirst = false;
    int videoIndex = 0;
    int interstitialIndex = 0;
};

AdBreak DecideAdBreak(int adBreaks);

}  // namespace prism
