#include "autoplay/autoplay_planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/physics/box_geometry.hpp"
#include "platform/physics/box_solver.hpp"

namespace prism {
namespace {

// A fall this deep below every road is a death even without a deadly zone.
constexpr float LOST_BELOW = 50;
// Rewards that decide between equally safe choices: pressing nothing when
// nothing is gained, and running rather than jumping.
constexpr float KEEP_STILL_BONUS = 0.5f;
constexpr float JUMP_COST = 0.25f;
// How many steps later than a press now a press left to the next frame takes effect, at most.
constexpr int NEXT_FRAME_STEPS = 2;
// Scores this close count as the same.
constexpr float SCORE_TIE = 0.05f;
// Two looks see the same plan when its last working step lies this close along z.
constexpr float WINDOW_MATCH = 1.0f;
// Per fixed step ahead, how much less a pickup is worth.
constexpr float NEARER_FIRST = 0.001f;
// How far inside a pickup's box the player must reach for the model to count it.
constexpr float PICKUP_MARGIN = 0.12f;
// A block whose top stands this far above the feet is first tried by dodging, a lower one by jumping.
constexpr float TALL_BLOCK = 1.2f;
// A push out of the road further than this along z leaves the boxes near the
// step's start; such a step is taken again against every box.
constexpr float PUSH_LIMIT = 1;
// Room for rounding at the edges of the index's reach.
constexpr float REACH_SLACK = 0.25f;
// The kinds of box in the planner's index.
constexpr std::size_t SUPPORTS = 0, BLOCKS = 1, ZONES = 2, PICKUPS = 3;

Bounds BoxAt(const AutoplayRules& rules, Vec3 position) { return {position + rules.boxMin, position + rules.boxMax}; }

Bounds Grown(const Bounds& b, float xz, float y) {
    const Vec3 grow{xz, y, xz};
    return {b.min - grow, b.max + grow};
}

// `found`, reached by a first press at step `t`.
template <class Outcome>
Outcome Pressed(Outcome found, int t) {
    found.firstPress = t;
    return found;
}

}  // namespace

AutoplayPlanner::AutoplayPlanner() {
    pickupBoxes_.reserve(AutoplayView::MAX_PICKUPS);
    everyPickup_.reserve(AutoplayView::MAX_PICKUPS);
}

bool AutoplayPlanner::Allowed(const AutoplayRules& rules, const AutoplayBody& body, AutoplayAction action) {
    switch (action) {
        case AutoplayAction::None: return true;
        case AutoplayAction::Jump: return body.grounded || body.jetpacks > 0;
        case AutoplayAction::Left: return body.lane > 0;
        case AutoplayAction::Right: return body.lane < rules.lanes - 1;
    }
    return false;
}

bool AutoplayPlanner::Step(AutoplayBody& body, AutoplayAction action) const {
    const int bucket = index_.BucketOf(body.position.z);
    if (bucket != nearBucket_) {
        near_ = {index_.Boxes(SUPPORTS, bucket), index_.Boxes(BLOCKS, bucket), index_.Boxes(ZONES, bucket),
                 index_.Boxes(PICKUPS, bucket),  index_.Indices(PICKUPS, bucket), false};
        nearBucket_ = bucket;
    }
    const Vec3 position = Request(body, action);
    const StepResult result = StepAmong(body, position, near_);
    if (result != StepResult::Unsure) return result == StepResult::Alive;
    const NearBoxes every{view_->supports(), view_->blocks(), view_->zones(), pickupBoxes_, everyPickup_, true};
    return StepAmong(body, position, every) == StepResult::Alive;
}

Vec3 AutoplayPlanner::Request(AutoplayBody& body, AutoplayAction action) const {
    const AutoplayRules& rules = *rules_;
    // The player's own step: its request, then its motion set by code.
    bool jump = false;
    int turn = 0;
    if (action == AutoplayAction::Jump) {
        if (body.grounded) {
            body.grounded = false;
            jump = true;
        } else if (body.jetpacks > 0) {
            --body.jetpacks;
            jump = true;
        }
    } else if (action == AutoplayAction::Left) {
        turn = -1;
    } else if (action == AutoplayAction::Right) {
        turn = 1;
    }
    if (jump) body.velocityY = rules.jumpVelocity;
    if (turn != 0) {
        body.targetX += float(turn) * rules.laneStep;
        body.lane += turn;
    }
    Vec3 position = body.position;
    position.x += (body.targetX - position.x) * rules.steer;
    position.z += rules.runStep;
    body.position = position;
    if (body.grounded && body.groundY - position.y > rules.fallLimit) body.grounded = false;
    return position;
}

AutoplayPlanner::StepResult AutoplayPlanner::StepAmong(AutoplayBody& body, Vec3 position,
                                                       const NearBoxes& near) const {
    const AutoplayRules& rules = *rules_;
    // The physics step: gravity, out of what it was moved into, then its fall
    // or rise (the model moves along x and z by code only).
    Vec3 velocity{0, body.velocityY + rules.gravityY * rules.stepTime, 0};
    Bounds box = BoxAt(rules, position);
    std::span<Bounds> boxes(&box, 1);
    const Vec3 pushed = BoxSolver::ResolveOverlaps(boxes, near.supports, velocity);
    // Nothing of the body has changed yet: the step can be taken again against every box.
    if (!near.everything && std::fabs(pushed.z) > PUSH_LIMIT) return StepResult::Unsure;
    BoxSolver::SweepAlong(boxes, near.supports, 1, velocity.y * rules.stepTime, velocity);
    body.position = box.min - rules.boxMin;
    body.velocityY = velocity.y;

    for (const Bounds& support : near.supports) {
        Vec3 normal;
        if (!BoxGeometry::Touches(box, support, normal) || normal.y <= 0) continue;
        if (!body.grounded) {
            body.grounded = true;
            body.jetpacks = rules.jetpacksPerLanding;
        }
        body.groundY = body.position.y;
        break;
    }

    ++body.step;
    const Bounds reach = Grown(box, BLOCK_MARGIN, BLOCK_MARGIN_Y);
    for (const Bounds& block : near.blocks)
        if (reach.Intersects(block)) return StepResult::Dead;
    // Few and on the move, so met wherever they have got to.
    for (const AutoplayView::MovingBlock& block : view_->movingBlocks()) {
        const Vec3 moved = block.step * float(body.step);
        if (reach.Intersects({block.box.min + moved, block.box.max + moved})) return StepResult::Dead;
    }
    for (const Bounds& zone : near.zones)
        if (BoxGeometry::Overlaps(box, zone)) return StepResult::Dead;
    if (body.position.y < body.groundY - LOST_BELOW) return StepResult::Dead;

    const auto& pickups = view_->pickups();
    for (std::size_t k = 0; k < near.pickups.size(); ++k) {
        const Bounds& pickup = near.pickups[k];
        if (pickup.min.z > box.max.z) break;
        const uint16_t i = near.pickupIndices[k];
        if (body.taken[i] || !BoxGeometry::Overlaps(box, pickup)) continue;
        body.taken[i] = true;
        // Nearer pickups are worth a little more, so of two plans that collect
        // as much, the one that takes what comes first wins; later looks take the rest.
        body.score += pickups[i].value * (1 - NEARER_FIRST * float(body.step));
    }
    return StepResult::Alive;
}

void AutoplayPlanner::OrderActions(const AutoplayBody& before, std::array<AutoplayAction, 3>& order) const {
    const AutoplayRules& rules = *rules_;
    Bounds ahead = BoxAt(rules, before.position);
    ahead.max.z += 2 * rules.runStep;
    bool tall = false;
    for (const Bounds& block : view_->blocks())
        if (Grown(ahead, BLOCK_MARGIN, BLOCK_MARGIN_Y).Intersects(block) && block.max.y > before.position.y + TALL_BLOCK)
            tall = true;
    // Towards the middle first; from the middle, left first.
    const AutoplayAction side = before.lane >= rules.lanes - 1 ? AutoplayAction::Left
                                : before.lane <= 0            ? AutoplayAction::Right
                                                              : AutoplayAction::Left;
    const AutoplayAction other = side == AutoplayAction::Left ? AutoplayAction::Right : AutoplayAction::Left;
    if (tall)
        order = {side, other, AutoplayAction::Jump};
    else
        order = {AutoplayAction::Jump, side, other};
}

bool AutoplayPlanner::Settled(const AutoplayRules& rules, const AutoplayBody& body) {
    return body.grounded || body.position.y >= body.groundY - rules.fallLimit;
}

AutoplayPlanner::Outcome AutoplayPlanner::Search(const AutoplayBody& start, int from, int earliest, int depth) {
    auto& states = states_[std::size_t(depth)];
    AutoplayBody body = start;
    int death = HORIZON;
    for (int k = from; k < HORIZON; ++k) {
        states[std::size_t(k - from)] = body;
        --budget_;
        if (!Step(body, AutoplayAction::None)) {
            death = k;
            break;
        }
    }
    if (depth == MAX_DEPTH) {
        rolloutEnd_ = body;
        rolloutLast_ = death == HORIZON ? HORIZON - 1 : death;
        rolloutDied_ = death != HORIZON;
    }
    if (death == HORIZON) {
        if (Settled(*rules_, body)) return {true, HORIZON, body.score};
        // Still in the air below its last ground: only the end of the look-ahead keeps it alive.
        death = HORIZON - 1;
    }
    Outcome best{false, death, body.score};
    // No presses left, or no step left to press in.
    if (depth == 0 || death < from) return best;

    std::array<AutoplayAction, 3> order;
    OrderActions(states[std::size_t(death - from)], order);
    const int first = std::max({earliest, from, death - WINDOW});
    for (int t = death; t >= first && budget_ > 0; t -= STRIDE) {
        for (AutoplayAction action : order) {
            AutoplayBody pressed = states[std::size_t(t - from)];
            if (!Allowed(*rules_, pressed, action)) continue;
            --budget_;
            if (!Step(pressed, action)) continue;
            Outcome found = Search(pressed, t + 1, t + guardSteps_, depth - 1);
            found.firstPress = t;
            if (found.survived) return found;
            if (found.deathStep > best.deathStep) best = found;
        }
    }
    return best;
}

void AutoplayPlanner::Index(const AutoplayRules& rules, const AutoplayView& view) {
    // How far along z a box may lie from the player's position at the start
    // of a step and still meet the player in it: the player's depth, its run,
    // the push out of the road the step allows, the blocks' margin and contact.
    const float depth = std::max(std::fabs(rules.boxMin.z), std::fabs(rules.boxMax.z));
    const float reach = depth + std::fabs(rules.runStep) + PUSH_LIMIT + BLOCK_MARGIN + BoxGeometry::CONTACT_OFFSET +
                        REACH_SLACK;
    // A pickup counts only once the player is well inside it, so a press
    // timed to the model still picks it up: the model meets its box shrunk.
    pickupBoxes_.clear();
    for (const AutoplayView::Pickup& p : view.pickups())
        pickupBoxes_.push_back(Grown(p.box, -PICKUP_MARGIN, -PICKUP_MARGIN));
    index_.Build({view.supports(), view.blocks(), view.zones(), pickupBoxes_}, reach);
    nearBucket_ = NO_BUCKET;
    everyPickup_.resize(view.pickups().size());
    for (std::size_t i = 0; i < everyPickup_.size(); ++i) everyPickup_[i] = uint16_t(i);
}

bool AutoplayPlanner::Worth(AutoplayAction action, const AutoplayBody& at, const AutoplayBody& end) const {
    const auto& pickups = view_->pickups();
    const float top = at.position.y + rules_->boxMax.y;
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        if (end.taken[i]) continue;
        const Bounds& box = pickups[i].box;
        if (box.max.z < at.position.z) continue;
        const float x = (box.min.x + box.max.x) / 2;
        switch (action) {
            case AutoplayAction::Left:
                if (x < at.position.x - rules_->laneStep / 2) return true;
                break;
            case AutoplayAction::Right:
                if (x > at.position.x + rules_->laneStep / 2) return true;
                break;
            case AutoplayAction::Jump:
                if (box.min.y > top) return true;
                break;
            case AutoplayAction::None: break;
        }
    }
    return false;
}

AutoplayPlanner::Outcome AutoplayPlanner::PressAndSearch(const AutoplayBody& before, int t, AutoplayAction action,
                                                         int times) {
    // Each try gets a share of the budget, so one hard to mend leaves the later tries their turn.
    const long left = budget_;
    budget_ = std::min(budget_, CANDIDATE_BUDGET);
    const long granted = budget_;
    const Outcome found = PressAndSearchWithin(before, t, action, times);
    budget_ = left - (granted - budget_);
    return found;
}

AutoplayPlanner::Outcome AutoplayPlanner::PressAndSearchWithin(const AutoplayBody& before, int t,
                                                               AutoplayAction action, int times) {
    AutoplayBody pressed = before;
    --budget_;
    if (!Step(pressed, action)) return {};
    if (times == 1) return Pressed(Search(pressed, t + 1, t + guardSteps_, 1), t);
    // The second press as soon as the key guard lets it through.
    for (int k = t + 1; k < t + guardSteps_ && k < HORIZON; ++k) {
        --budget_;
        if (!Step(pressed, AutoplayAction::None)) return {};
    }
    const int second = t + guardSteps_;
    if (second >= HORIZON - 1 || !Allowed(*rules_, pressed, action)) return {};
    --budget_;
    if (!Step(pressed, action)) return {};
    return Pressed(Search(pressed, second + 1, second + guardSteps_, 1), t);
}

void AutoplayPlanner::TimePress(AutoplayAction action, int times, float fromZ, float toZ, float nextZ) {
    pressNow_ = AutoplayAction::None;
    if (action == AutoplayAction::None) {
        window_.action = AutoplayAction::None;
        return;
    }
    // The same plan as at the last look keeps where its steps began, which
    // the look itself no longer sees once they have begun.
    const bool same = window_.action == action && std::fabs(window_.toZ - toZ) < WINDOW_MATCH;
    window_.fromZ = same ? std::min(window_.fromZ, fromZ) : fromZ;
    window_.toZ = toZ;
    window_.action = action;
    window_.times = times;
    if (nextZ >= (window_.fromZ + window_.toZ) / 2) pressNow_ = action;
}

AutoplayPlanner::Outcome AutoplayPlanner::SteerLater(Outcome rollout, int firstStep, bool retimeOnly) {
    // Searches below the top depth leave the kept rollout's states alone.
    const auto& states = states_[MAX_DEPTH];
    struct Press {
        AutoplayAction action;
        int times;
    };
    constexpr Press PRESSES[] = {{AutoplayAction::Left, 1}, {AutoplayAction::Right, 1}, {AutoplayAction::Jump, 1},
                                 {AutoplayAction::Left, 2}, {AutoplayAction::Right, 2}};
    // Within the steering press's steps, with the player and the road as the
    // last look saw them, only that press is timed again: the other presses
    // were weighed when it was chosen, and its run of steps is all that moves.
    std::span<const Press> presses(PRESSES);
    if (retimeOnly) {
        const auto chosen = std::find_if(std::begin(PRESSES), std::end(PRESSES), [&](const Press& press) {
            return press.action == window_.action && press.times == window_.times;
        });
        presses = std::span<const Press>(chosen, chosen == std::end(PRESSES) ? 0 : 1);
    }
    Outcome best = rollout;
    // The steps at which the best plan's first press works: one run of them.
    const Press* bestPress = nullptr;
    int first = 0, last = 0;
    // A rollout that died needs a press anyway: any may be the one that also collects most.
    const bool anyPress = rolloutDied_;
    const int lastPress = std::min(rolloutLast_, firstStep + STEER_REACH);
    for (int t = firstStep + NEXT_FRAME_STEPS; t <= lastPress && budget_ > 0; t += STEER_STRIDE) {
        const AutoplayBody& before = states[std::size_t(t - firstStep)];
        for (const Press& press : presses) {
            if (!Allowed(*rules_, before, press.action) || (!anyPress && !Worth(press.action, before, rolloutEnd_)))
                continue;
            const Outcome found = PressAndSearch(before, t, press.action, press.times);
            if (!found.survived) continue;
            if (found.score > best.score + SCORE_TIE) {
                best = found;
                bestPress = &press;
                first = last = t;
            } else if (&press == bestPress && found.score > best.score - SCORE_TIE && t == last + STEER_STRIDE) {
                last = t;
            }
        }
    }
    // Without a press there are no steps to time; `first` and `last` then lie before the kept states.
    if (bestPress)
        TimePress(bestPress->action, bestPress->times, states[std::size_t(first - firstStep)].position.z,
                  states[std::size_t(last - firstStep)].position.z, states[std::size_t(NEXT_FRAME_STEPS)].position.z);
    else
        TimePress(AutoplayAction::None, 0, 0, 0, 0);
    return best;
}

AutoplayAction AutoplayPlanner::Choose(const AutoplayRules& rules, const AutoplayView& view, const AutoplayBody& now,
                                       int firstStep, int guardSteps, int64_t stepCount) {
    rules_ = &rules;
    view_ = &view;
    guardSteps_ = std::max(guardSteps, 1);
    firstStep = std::clamp(firstStep, 0, HORIZON - 1);
    const float steerFromZ =
        window_.action == AutoplayAction::None ? std::numeric_limits<float>::infinity() : window_.fromZ;
    const AutoplayKeptPlan::Verdict verdict =
        kept_.Check(view, now, stepCount, firstStep, NEXT_FRAME_STEPS, rules.runStep, steerFromZ);
    if (verdict == AutoplayKeptPlan::Verdict::Holds) return AutoplayAction::None;
    kept_.Drop();
    Index(rules, view);

    // Until the press can take effect, the player goes on as it is.
    AutoplayBody ready = now;
    for (int k = 0; k < firstStep; ++k) {
        if (std::size_t(k) < ahead_.size()) ahead_[std::size_t(k)] = ready;
        if (!Step(ready, AutoplayAction::None)) return AutoplayAction::None;
    }
    // Only the press's time has come: the steering stands, and whether a
    // later press still saves the run is all a new look would ask.
    if (verdict == AutoplayKeptPlan::Verdict::PressDue) {
        budget_ = OPTION_BUDGET;
        const Outcome search = Search(ready, firstStep, firstStep + NEXT_FRAME_STEPS, MAX_DEPTH);
        if (search.survived) {
            Keep(firstStep, stepCount, search.firstPress);
            return AutoplayAction::None;
        }
    }
    return Look(ready, firstStep, stepCount, verdict == AutoplayKeptPlan::Verdict::SteerDue);
}

void AutoplayPlanner::Keep(int firstStep, int64_t stepCount, int firstPress) {
    const int count = std::min(int(ahead_.size()), rolloutLast_ + 1);
    for (int k = firstStep; k < count; ++k) ahead_[std::size_t(k)] = states_[MAX_DEPTH][std::size_t(k - firstStep)];
    kept_.Keep(stepCount, std::span(ahead_.data(), std::size_t(std::max(count, 0))), firstPress, *view_);
}

AutoplayAction AutoplayPlanner::Look(const AutoplayBody& ready, int firstStep, int64_t stepCount, bool retimeOnly) {
    const AutoplayRules& rules = *rules_;
    constexpr AutoplayAction OPTIONS[] = {AutoplayAction::None, AutoplayAction::Jump, AutoplayAction::Left,
                                          AutoplayAction::Right};
    AutoplayAction chosen = AutoplayAction::None;
    Outcome chosenOutcome;
    float chosenValue = 0;
    bool any = false;
    for (AutoplayAction option : OPTIONS) {
        if (!Allowed(rules, ready, option)) continue;
        budget_ = OPTION_BUDGET;
        Outcome outcome;
        if (option == AutoplayAction::None) {
            const Outcome search = Search(ready, firstStep, firstStep + NEXT_FRAME_STEPS, MAX_DEPTH);
            outcome = SteerLater(search, firstStep, retimeOnly);
            // Pressing nothing is a plan to follow when it survives; kept now,
            // before later options search the top depth again. A steering
            // press is timed by its window; what must be pressed by a step
            // is the surviving search's first press.
            if (outcome.survived)
                Keep(firstStep, stepCount, search.survived ? search.firstPress : outcome.firstPress);
        } else {
            AutoplayBody pressed = ready;
            if (!Step(pressed, option)) continue;
            outcome = Search(pressed, firstStep + 1, firstStep + guardSteps_, MAX_DEPTH);
        }
        const float value = outcome.score + (option == AutoplayAction::None ? KEEP_STILL_BONUS : 0) -
                            (option == AutoplayAction::Jump ? JUMP_COST : 0);
        // The steering press whose time has come, when pressing it now works.
        if (option == pressNow_ && outcome.survived) {
            if (option != AutoplayAction::None) kept_.Drop();
            return option;
        }
        const bool better = !any || (outcome.survived && !chosenOutcome.survived) ||
                            (outcome.survived == chosenOutcome.survived &&
                             (outcome.survived ? value > chosenValue : outcome.deathStep > chosenOutcome.deathStep));
        if (better) {
            chosen = option;
            chosenOutcome = outcome;
            chosenValue = value;
            any = true;
        }
    }
    if (chosen != AutoplayAction::None) kept_.Drop();
    return chosen;
}

}  // namespace prism
