#pragma once
// Sums of integer arrays (per-colour counts and prices).
#include <span>

namespace prism {

class IntArrayExtension {
public:
    // The plain sum; it wraps around as 32-bit arithmetic does.
    static int Sum(std::span<const int> arr);
};

}  // namespace prism
