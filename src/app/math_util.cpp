#include "app/math_util.hpp"

#include <cmath>

#include "app/int_array_extension.hpp"

namespace prism {

int MathUtil::ArraySum(std::span<const int> array) { return IntArrayExtension::Sum(array); }

bool MathUtil::FloatEqual(float a, float b, int accuracy) {
    // Products are taken in float, as the callers' values are floats; cutting
    // with trunc keeps values beyond the int range defined.
    const float scale = float(accuracy);
    return std::trunc(a * scale) == std::trunc(b * scale);
}

}  // namespace prism
