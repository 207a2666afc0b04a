#pragma once
// A plan of pressing nothing for now, kept from one full look to the next.
// A full look searches thousands of model steps; while the player goes on
// where that look's rollout said it would, among the same solid boxes, and
// no press of the plan is near, a new look would only find the same plan
// again. So the plan is followed for a while and looked at afresh when its
// first press draws near (then only whether a later press still saves the
// run is asked again), once its steering press's steps have begun, when the
// player or the road no longer matches it, or when it has been followed
// long enough for what came into view since to count.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "autoplay/autoplay_body.hpp"
#include "autoplay/autoplay_view.hpp"
#include "platform/physics/bounds.hpp"

namespace prism {

class AutoplayKeptPlan {
public:
    // Fixed steps a plan is followed at most before a full look.
    static constexpr int KEEP_STEPS = 24;

    AutoplayKeptPlan();

    // Keeps the plan of the look made at fixed step `stepCount`: the states
    // the player goes through pressing nothing (the first one now), the step
    // of its first press counted from now, and the boxes it was made among.
    void Keep(int64_t stepCount, std::span<const AutoplayBody> states, int firstPress, const AutoplayView& view);
    void Drop() { kept_ = false; }

    enum class Verdict : uint8_t {
        // Pressing nothing still follows the plan.
        Holds,
        // The plan stands, but its first press may be due before the look after the next.
        PressDue,
        // The steps at which the steering press works have begun: full looks time it.
        SteerDue,
        // A full look is needed.
        Stale,
    };
    // The plan at fixed step `stepCount`, with `now` and `view`: presses
    // take effect `firstStep` steps from now, a press left to the next frame
    // up to `nextFrameSteps` later; the steering press, if any, works from
    // `steerFromZ` on.
    Verdict Check(const AutoplayView& view, const AutoplayBody& now, int64_t stepCount, int firstStep,
                  int nextFrameSteps, float runStep, float steerFromZ) const;

private:
    // Whether the solid boxes of `now` that the kept look saw too are the
    // same; boxes that came into view further ahead wait for the next full look.
    bool SameBoxes(std::span<const Bounds> now, std::span<const Bounds> kept, float from, float to) const;

    bool kept_ = false;
    int64_t lookStep_ = 0;
    int firstPress_ = 0;
    int stateCount_ = 0;
    std::array<AutoplayBody, KEEP_STEPS + 1> states_;
    std::vector<Bounds> supports_, blocks_, zones_;
    float viewTo_ = 0;
};

}  // namespace prism
