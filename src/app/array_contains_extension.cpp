/*
 * The argument types alone pick the overload: two ints draw an int, two floats a float, with the
 * bounds passed on unchanged.
 */
#include "app/array_contains_extension.hpp"

#include "platform/core/random.hpp"

namespace prism {

int ArrayContainsExtension::RandomRange(const Component&, int min, int max) { return Random::Range(min, max); }

float ArrayContainsExtension::RandomRange(const Component&, float min, float max) { return Random::Range(min, max); }

}  // namespace prism
