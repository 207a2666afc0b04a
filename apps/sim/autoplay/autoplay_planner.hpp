#pragma once
// The autoplay's judgement: it plays the next few seconds forward in a model
// of the player's motion (its run, lane steering, jumps and air jumps,
// gravity, landing and falling, against the boxes it sees) and picks what to
// press now. Pressing nothing is preferred while some later presses still
// save the run, so it acts at the moment a person would have to; among the
// choices that survive it takes the one that collects the most. Pressing
// nothing is worth what the best press later (one, or two lane changes in a
// row) makes of it, so the autoplay stays on the coins of its lane until it
// goes for the next ones, and it makes such a press in the middle of the
// steps at which it works, leaving room for the model's errors.
//
// The search is depth-first and lazy: a rollout with no presses runs until
// the model dies, then presses are tried at earlier steps (jumps or lane
// changes, as the key guard allows) and the rest is searched again. Its work
// per choice is bounded, and it never allocates once warm. A model step meets
// only the boxes near the player (AutoplayBoxIndex), in the order the whole
// view lists them, so it ends exactly as a step against every box would.
// Between full looks a plan of pressing nothing is followed while it holds
// (AutoplayKeptPlan), so most frames search nothing; within the steps at
// which a chosen steering press works, a look that finds the plan unchanged
// times that press alone rather than weighing every later press again.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "autoplay/autoplay_body.hpp"
#include "autoplay/autoplay_box_index.hpp"
#include "autoplay/autoplay_kept_plan.hpp"
#include "autoplay/autoplay_view.hpp"
#include "platform/core/math.hpp"

namespace prism {

enum class AutoplayAction : uint8_t { None, Jump, Left, Right };

// How the player moves, per fixed step; taken from the scene's player.
struct AutoplayRules {
    float stepTime = 0.02f;
    // Forward distance per step.
    float runStep = 0.2f;
    // Lateral distance of one lane change.
    float laneStep = 2;
    // Fraction of the way to the lane's x covered per step.
    float steer = 0.1f;
    // Upward speed right after a jump or air jump.
    float jumpVelocity = 10.9f;
    float gravityY = -9.8f;
    // A drop below the last ground this large, while running, is a fall.
    float fallLimit = 0.5f;
    int jetpacksPerLanding = 2;
    int lanes = 3;
    // The player's box relative to its position.
    Vec3 boxMin{-0.4f, 0, -0.4f};
    Vec3 boxMax{0.4f, 1.6f, 0.4f};
};

class AutoplayPlanner {
public:
    // Steps played forward (3.5 seconds of the fixed step).
    static constexpr int HORIZON = 175;
    // Presses in a row a plan may hold after the first.
    static constexpr int MAX_DEPTH = 3;
    // How far before a death presses are tried, and how densely.
    static constexpr int WINDOW = 110;
    static constexpr int STRIDE = 2;
    // Model steps one choice may spend on each of its options.
    static constexpr long OPTION_BUDGET = 40000;
    // Blocks are kept this much further away than the model would need.
    static constexpr float BLOCK_MARGIN = 0.15f;
    static constexpr float BLOCK_MARGIN_Y = 0.1f;
    // How densely and how far ahead later presses are tried for the pickups
    // a rollout leaves (what lies further is judged at later looks).
    static constexpr int STEER_STRIDE = 8;
    static constexpr int STEER_REACH = 110;
    // Model steps one such try may spend, mending a death included.
    static constexpr long CANDIDATE_BUDGET = 1500;

    AutoplayPlanner();

    // What to press now, at fixed step `stepCount` of the run. An action
    // pressed now takes effect at step `firstStep` (the steps before it run
    // as they are); a later press can take effect no sooner than
    // `guardSteps` after an earlier one. A plan of pressing nothing is kept
    // and followed while it holds (AutoplayKeptPlan).
    AutoplayAction Choose(const AutoplayRules& rules, const AutoplayView& view, const AutoplayBody& now,
                          int firstStep, int guardSteps, int64_t stepCount);

    static bool Allowed(const AutoplayRules& rules, const AutoplayBody& body, AutoplayAction action);
    // On the ground, or in the air no lower than its last ground: a state a
    // look-ahead may end in. Lower, it may only be alive because the look-ahead ended.
    static bool Settled(const AutoplayRules& rules, const AutoplayBody& body);

private:
    // The view's boxes near one point along z, or all of them.
    static constexpr int NO_BUCKET = -2;
    struct NearBoxes {
        std::span<const Bounds> supports, blocks, zones;
        std::span<const Bounds> pickups;
        std::span<const uint16_t> pickupIndices;
        // Every box of the view: the step's result stands whatever it did.
        bool everything = false;
    };
    enum class StepResult : uint8_t { Alive, Dead, Unsure };

    struct Outcome {
        bool survived = false;
        // The step the model died in; HORIZON when it survived.
        int deathStep = 0;
        float score = 0;
        // The step of the plan's first press; HORIZON for none.
        int firstPress = HORIZON;
    };

    // One fixed step of the model with `action` applied in it; false when
    // the player dies in it.
    bool Step(AutoplayBody& body, AutoplayAction action) const;
    // The player's own part of a step: its request, then its motion set by
    // code. Returns the position it leaves, handed on in registers: reading
    // it back whole from `body` just after its parts were written stalls.
    Vec3 Request(AutoplayBody& body, AutoplayAction action) const;
    // The physics part of the step against `near`, from `position` (the
    // body's own); Unsure, with `body` left as it was, when it moved the
    // player further than the boxes near its start can tell (the step is
    // then taken against all).
    StepResult StepAmong(AutoplayBody& body, Vec3 position, const NearBoxes& near) const;
    // Buckets the view's boxes for the steps of one choice.
    void Index(const AutoplayRules& rules, const AutoplayView& view);
    // The best found from `start` (the state before step `from`), pressing
    // nothing before `earliest` and at most `depth` more times.
    Outcome Search(const AutoplayBody& start, int from, int earliest, int depth);
    // Jumps first when the model died low (a low block, a gap), lane changes first otherwise.
    void OrderActions(const AutoplayBody& before, std::array<AutoplayAction, 3>& order) const;
    // What pressing nothing now makes at best: `rollout` (the search from
    // `firstStep`, whose plain rollout's states are kept at the top depth)
    // or one later press, or two lane changes in a row, that collect more;
    // with `retimeOnly`, the steering press being followed alone.
    Outcome SteerLater(Outcome rollout, int firstStep, bool retimeOnly);
    // Whether a press of `action` from `at` could reach a pickup the rollout (ending at `end`) did not take.
    bool Worth(AutoplayAction action, const AutoplayBody& at, const AutoplayBody& end) const;
    // Presses `action` at step `t` from `before` (`times` presses in a row,
    // as the key guard allows them) and searches on, mending a death with
    // one more press, within a share of the budget.
    Outcome PressAndSearch(const AutoplayBody& before, int t, AutoplayAction action, int times);
    Outcome PressAndSearchWithin(const AutoplayBody& before, int t, AutoplayAction action, int times);
    // A full look from `ready` (the state before step `firstStep`): what to
    // press now, keeping a plan of pressing nothing when that is chosen;
    // `retimeOnly` within the steering press's steps of an unchanged plan.
    AutoplayAction Look(const AutoplayBody& ready, int firstStep, int64_t stepCount, bool retimeOnly);
    // Keeps the plan whose first press is at `firstPress`, pressing nothing
    // along the last plain rollout at the top depth.
    void Keep(int firstStep, int64_t stepCount, int firstPress);
    // Where along z the steps lie at which the best plan's first press
    // (`times` in a row) works, as far as the look sees them; sets pressNow_ once the middle of
    // them (since the plan was first seen) has come.
    void TimePress(AutoplayAction action, int times, float fromZ, float toZ, float nextZ);

    const AutoplayRules* rules_ = nullptr;
    const AutoplayView* view_ = nullptr;
    // The view's supports, blocks, zones and pickups along z.
    AutoplayBoxIndex index_;
    // The pickups' boxes as the model meets them.
    std::vector<Bounds> pickupBoxes_;
    // Every index of each list, for a step that the near boxes cannot settle.
    std::vector<uint16_t> everyPickup_;
    // The near boxes of the bucket the last step began in: steps run a few
    // to a bucket, and looking a bucket's lists up costs as much as a test.
    mutable int nearBucket_ = NO_BUCKET;
    mutable NearBoxes near_;
    int guardSteps_ = 1;
    long budget_ = 0;
    // The states of one rollout per depth, before each step.
    std::array<std::array<AutoplayBody, HORIZON + 1>, MAX_DEPTH + 1> states_;
    // The last plain rollout at the top depth: where it ended, its last
    // kept state's step, and whether it died.
    AutoplayBody rolloutEnd_;
    int rolloutLast_ = 0;
    bool rolloutDied_ = false;
    // The steering plan being followed across looks, and its press when due now.
    struct Window {
        AutoplayAction action = AutoplayAction::None;
        int times = 0;
        float fromZ = 0;
        float toZ = 0;
    };
    Window window_;
    AutoplayAction pressNow_ = AutoplayAction::None;
    // Where the player goes pressing nothing, from now on, as the last look saw it.
    std::array<AutoplayBody, AutoplayKeptPlan::KEEP_STEPS + 1> ahead_;
    AutoplayKeptPlan kept_;
};

}  // namespace prism
