#pragma once
// Number helpers.
#include <span>

namespace prism {

class MathUtil {
public:
    static int ArraySum(std::span<const int> array);
    // Sums that stay at the nearer end of the int range instead of wrapping
    // (or, for signed ints, being undefined): stored counts may hold anything.
    static int SaturatingAdd(int a, int b);
    static int SaturatingSum(std::span<const int> values);
    // True when a × accuracy and b × accuracy, each cut towards zero to a
    // whole number, are equal (0.123 and 0.129 at 100; -0.001 and 0.001 too).
    // NaN equals nothing.
    static bool FloatEqual(float a, float b, int accuracy = 100);
};

}  // namespace prism
