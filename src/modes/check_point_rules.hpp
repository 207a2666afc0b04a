#pragma once
// The rules of a checkpoint run as plain values in and out: the stars of a
// finish, its score, and the progress of a run that died before the finish.
// The level runtime gathers the numbers, asks these, and stores what they answer.
#include <span>

namespace prism {

// Stars of a finish with `picked` of a collect task of `task` (both summed
// over the colours): 3 once the task is met (also for a level without
// coins), else 2 from 70 %, 1 from 35 % and 0 below.
int FinishedStars(int task, int picked);
// The whole part of the distance (truncated toward zero; a NaN counts 0),
// plus `comboToScore` per action of the current air combo and
// `pickupToScore` per pickup; saturating at the 32-bit range.
int FinishedScore(float distance, int airCombo, int picked, int comboToScore, int pickupToScore);
// How far along a level of `levelLength` a run that did not reach the
// finish got: rawDistance / levelLength, 0.99 at most (a run that did not
// reach the finish never counts as finished) and 0 at least.
float UnfinishedProgress(float rawDistance, float levelLength);
// The plain sum of per-colour counts, saturating at the 32-bit range.
int CountSum(std::span<const int> counts);

inline constexpr float UNFINISHED_PROGRESS_CAP = 0.99f;
inline constexpr double TWO_STARS_SHARE = 0.7;
inline constexpr double ONE_STAR_SHARE = 0.35;

}  // namespace prism
