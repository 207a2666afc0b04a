#include "app/int_array_extension.hpp"

#include <cstdint>

namespace prism {

int IntArrayExtension::Sum(std::span<const int> arr) {
    // Unsigned arithmetic wraps without undefined behaviour.
    uint32_t sum = 0;
    for (int v : arr) sum += uint32_t(v);
    return int(sum);
}

}  // namespace prism
