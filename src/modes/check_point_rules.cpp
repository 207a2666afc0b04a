/*
 * Plain arithmetic for a run's stars, score and progress; sums are formed in 64 bits and brought
 * back to int at the end.
 */
#include "modes/check_point_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace prism {
namespace {

int Saturate(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int FinishedStars(int task, int picked) {
    // A level without coins (task 0) returns here, before the division. Of a task of 40, 28 picked
    // give 0.7 and 2 stars, 13 give 0.325 and none.
    if (picked >= task) return 3;
    const double ratio = double(picked) / double(task);
    if (ratio >= TWO_STARS_SHARE) return 2;
    if (ratio >= ONE_STAR_SHARE) return 1;
    return 0;
}

int FinishedScore(float distance, int airCombo, int picked, int comboToScore, int pickupToScore) {
    const double whole = std::isnan(distance) ? 0.0 : std::trunc(double(distance));
    // Clamped before the cast below, because converting a double outside the integer's range is
    // undefined.
    const double clamped = std::clamp(whole, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return Saturate(int64_t(clamped) + int64_t(comboToScore) * airCombo + int64_t(pickupToScore) * picked);
}

float UnfinishedProgress(float rawDistance, float levelLength) {
    const float fraction = rawDistance / levelLength;
    // A NaN fraction fails both comparisons and comes out as 0.
    if (fraction >= 1) return UNFINISHED_PROGRESS_CAP;
    return fraction > 0 ? fraction : 0.0f;
}

int CountSum(std::span<const int> counts) {
    int64_t sum = 0;
    for (int c : counts) sum += c;
    return Saturate(sum);
}

}  // namespace prism
