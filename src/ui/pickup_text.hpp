#pragma once
// The per-colour coin counters of the game-over screen: three values shown
// on the Text of the same object as "<color=red>R</color>  <color=yellow>Y</color>
// <color=blue>B</color>", and a count that moves each value one step towards
// its target every `countInterval` seconds of game time, with the counting
// sound (the AudioSource on the same object) playing while values move.
//
// A count reports every value that moved (onCounting) and, one step after
// the last value arrived, its end (onCountingFinished); a count that starts
// at its targets therefore finishes on its first step.
//
// Index 0 red, 1 yellow, 2 blue; another index is std::out_of_range.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace prism {

class PickupText : public Component {
public:
    static constexpr int COLOR_COUNT = 3;
    using Values = std::array<int, COLOR_COUNT>;
    // (index, value after the step, target)
    using OnCounting = Event<int, int, int>;
    using OnCountingFinished = Event<>;

    Values pickups{};
    // Targets of the running count; none while not counting.
    std::optional<Values> countTarget;
    // Seconds since the last counting step.
    float countTimer = 0;
    float countInterval = 0.05f;
    OnCounting onCounting;
    OnCountingFinished onCountingFinished;

    void SetPickup(int index, int value);
    // Three values; another count is std::invalid_argument.
    void SetPickupsAndUpdate(std::span<const int> values);
    void StartCountTo(const Values& newPickup);
    // Drops a running count where its values stand, without onCountingFinished,
    // and stops the counting sound; false when no count was running.
    bool StopCounting();
    bool IsCounting() const { return countTarget.has_value(); }
    // Writes the three values into the Text.
    void UpdateText();

    void Update() override;

private:
    void CountStep();
    void PlayCountingSound();
    void StopCountingSound();

    // The text, rebuilt in place so that counting allocates nothing.
    std::string textBuffer;
    bool reportedNoText = false;
};

}  // namespace prism
