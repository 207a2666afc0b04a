#include "autoplay/autoplay_kept_plan.hpp"

#include <algorithm>
#include <cmath>

namespace prism {
namespace {
// How far the player may be from where the plan's rollout put it and still follow it.
constexpr float POSITION_SLACK = 1e-3f;
constexpr float VELOCITY_SLACK = 1e-2f;
// Steps ahead of the earliest press a look can make at which a press of the
// plan calls for a full look: the next look comes at most one step later.
constexpr int DUE_MARGIN = 4;

bool Near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

bool Matches(const AutoplayBody& now, const AutoplayBody& planned) {
    return now.lane == planned.lane && now.jetpacks == planned.jetpacks && now.grounded == planned.grounded &&
           Near(now.targetX, planned.targetX, POSITION_SLACK) &&
           Near(now.position.x, planned.position.x, POSITION_SLACK) &&
           Near(now.position.y, planned.position.y, POSITION_SLACK) &&
           Near(now.position.z, planned.position.z, POSITION_SLACK) &&
           Near(now.groundY, planned.groundY, POSITION_SLACK) && Near(now.velocityY, planned.velocityY, VELOCITY_SLACK);
}
}  // namespace

AutoplayKeptPlan::AutoplayKeptPlan() {
    supports_.reserve(AutoplayView::BOX_CAPACITY);
    blocks_.reserve(AutoplayView::BOX_CAPACITY);
    zones_.reserve(AutoplayView::BOX_CAPACITY);
}

void AutoplayKeptPlan::Keep(int64_t stepCount, std::span<const AutoplayBody> states, int firstPress,
                            const AutoplayView& view) {
    // Boxes that move are not matched from look to look.
    kept_ = view.movingBlocks().empty() && !states.empty();
    if (!kept_) return;
    lookStep_ = stepCount;
    firstPress_ = firstPress;
    stateCount_ = int(std::min(states.size(), states_.size()));
    std::copy_n(states.begin(), stateCount_, states_.begin());
    supports_.assign(view.supports().begin(), view.supports().end());
    blocks_.assign(view.blocks().begin(), view.blocks().end());
    zones_.assign(view.zones().begin(), view.zones().end());
    viewTo_ = view.toZ();
}

AutoplayKeptPlan::Verdict AutoplayKeptPlan::Check(const AutoplayView& view, const AutoplayBody& now,
                                                  int64_t stepCount, int firstStep, int nextFrameSteps,
                                                  float runStep, float steerFromZ) const {
    if (!kept_ || !view.movingBlocks().empty()) return Verdict::Stale;
    const int64_t elapsed = stepCount - lookStep_;
    if (elapsed < 0 || elapsed >= stateCount_) return Verdict::Stale;
    if (!Matches(now, states_[std::size_t(elapsed)])) return Verdict::Stale;
    const float from = view.fromZ(), to = std::min(view.toZ(), viewTo_);
    if (!SameBoxes(view.supports(), supports_, from, to) || !SameBoxes(view.blocks(), blocks_, from, to) ||
        !SameBoxes(view.zones(), zones_, from, to))
        return Verdict::Stale;
    // Once the steps at which the steering press works have begun, each look
    // times it anew: how far they reach is known better look by look.
    if (now.position.z + float(firstStep + nextFrameSteps) * runStep >= steerFromZ) return Verdict::SteerDue;
    // The earliest step, counted from the kept look, at which a look now or
    // the next could press; the plan's first press must lie beyond it.
    return firstPress_ <= int(elapsed) + firstStep + DUE_MARGIN ? Verdict::PressDue : Verdict::Holds;
}

bool AutoplayKeptPlan::SameBoxes(std::span<const Bounds> now, std::span<const Bounds> kept, float from,
                                 float to) const {
    // Both lists keep the order the colliders were made in, so the boxes both
    // looks cover come in the same order in each. Only their parts within the
    // stretch count: a box that moves along with the player (the deadly zone
    // under the road) stays the same there.
    auto covered = [&](const Bounds& b) { return b.max.z >= from && b.min.z <= to; };
    auto a = now.begin(), b = kept.begin();
    for (;;) {
        a = std::find_if(a, now.end(), covered);
        b = std::find_if(b, kept.end(), covered);
        if (a == now.end() || b == kept.end()) return a == now.end() && b == kept.end();
        if (a->min.x != b->min.x || a->min.y != b->min.y || a->max.x != b->max.x || a->max.y != b->max.y ||
            std::max(a->min.z, from) != std::max(b->min.z, from) || std::min(a->max.z, to) != std::min(b->max.z, to))
            return false;
        ++a;
        ++b;
    }
}

}  // namespace prism
