#pragma once
// Remembers the local placement (position, rotation, scale) of a transform
// and of every transform above it, so that a reader of something worked out
// from them (a world matrix, a collider's box, a rectangle on screen) can keep
// its result while none of them changed. Compared bit for bit, so any change
// at all counts, and a kept result is exactly what working it out again
// would give. Inline: readers ask every frame.
#include <array>
#include <cstring>

#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"

namespace prism {

// True when `now` is bit for bit what `kept` holds (a NaN equals itself, -0
// differs from 0); otherwise notes `now` and returns false.
template <class T>
bool KeepIfSame(T& kept, const T& now) {
    if (std::memcmp(&kept, &now, sizeof(T)) == 0) return true;
    kept = now;
    return false;
}

class PlacementMemo {
public:
    // Transforms this deep below their top one always count as changed.
    static constexpr int MAX_DEPTH = 12;

    // True when `transform` and the transforms above it are placed as at the
    // last call, as many of them as then; notes the placement for the next call.
    bool Unchanged(const Transform& transform) {
        bool same = true;
        int depth = 0;
        for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
            if (depth == MAX_DEPTH) {
                depth_ = -1;
                return false;
            }
            Placement& p = placed_[std::size_t(depth)];
            same = KeepIfSame(p.position, t->localPosition) & same;
            same = KeepIfSame(p.rotation, t->localRotation) & same;
            same = KeepIfSame(p.scale, t->localScale) & same;
        }
        same = same && depth == depth_;
        depth_ = depth;
        return same;
    }

private:
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::array<Placement, MAX_DEPTH> placed_;
    int depth_ = -1;
};

}  // namespace prism
