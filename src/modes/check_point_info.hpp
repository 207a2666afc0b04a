#pragma once
// The description of one checkpoint level, as its button in the selection
// screen holds it: the level's name (also the suffix of its stored progress
// key), its length from the start to the finish along z, and the extra
// diamonds a finish earns with one, two or three stars.
#include <array>
#include <string>

namespace prism {

struct CheckPointInfo {
    // One amount per colour: 0 red, 1 yellow, 2 blue.
    using Amounts = std::array<int, 3>;

    std::string checkPointName;
    float rawDistance = 0;
    // Replaced by the counted collect task when the level starts; the
    // description's own value is never read.
    Amounts pickups{};
    Amounts finishedRewardS{};
    Amounts finishedRewardSS{};
    Amounts finishedRewardSSS{};

    // [finishedRewardS, finishedRewardSS, finishedRewardSSS]: the row of a
    // finish with n stars is entry n - 1.
    std::array<Amounts, 3> ExtraRewardArray() const { return {finishedRewardS, finishedRewardSS, finishedRewardSSS}; }
};

}  // namespace prism
