#pragma once
// Frame counts computed from a tuning instead of written out, so a test
// follows when a delay or an interval changes.
#include <cmath>

namespace prism::test {

// The frames of `dt` after which `seconds` of game time have passed: the
// frame on which a timer of that length fires.
inline int FramesFor(double seconds, float dt) { return int(std::ceil(seconds / double(dt) - 1e-4)); }

}  // namespace prism::test
