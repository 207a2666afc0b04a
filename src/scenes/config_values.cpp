/*
 * Checks the length of a number list before reading it, so a wrong count throws instead of
 * indexing past the end.
 */
#include "scenes/config_values.hpp"

#include <stdexcept>

namespace prism {

Vec3 ConfigVec3(const std::vector<float>& values, const std::string& what) {
    if (values.size() != 3)
        throw std::invalid_argument(what + " needs 3 numbers, has " + std::to_string(values.size()));
    return {values[0], values[1], values[2]};
}

Color ConfigColor(const std::vector<float>& values, const std::string& what) {
    if (values.size() != 3 && values.size() != 4)
        throw std::invalid_argument(what + " needs 3 or 4 numbers, has " + std::to_string(values.size()));
    // Three numbers give an opaque colour, with alpha 1.
    return {values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0f};
}

}  // namespace prism
