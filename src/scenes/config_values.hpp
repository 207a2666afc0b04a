#pragma once
// Vectors and colours are lists of numbers in content files; these turn them
// into values and name the member when a list has the wrong length.
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

// Exactly three numbers; otherwise std::invalid_argument naming `what`.
Vec3 ConfigVec3(const std::vector<float>& values, const std::string& what);
// Red, green, blue and an optional alpha; otherwise std::invalid_argument naming `what`.
Color ConfigColor(const std::vector<float>& values, const std::string& what);

}  // namespace prism
