#include "app/math_util.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/int_array_extension.hpp"

namespace prism {

int MathUtil::ArraySum(std::span<const int> array) { return IntArrayExtension::Sum(array); }

int MathUtil::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int MathUtil::SaturatingSum(std::span<const int> values) {
    // Summed wide, so a rise and a fall past the limit cancel as they should.
    int64_t sum = 0;
    for (int v : values) sum += v;
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool MathUtil::FloatEqual(float a, float b, int accuracy) {
    // Products are taken in float, as the callers' values are floats; cutting
    // with trunc keeps values beyond the int range defined.
    const float scale = float(accuracy);
    return std::trunc(a * scale) == std::trunc(b * scale);
}

}  // namespace prism
