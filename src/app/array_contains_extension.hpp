#pragma once
// Array helpers: membership by value (any array, vector or span), and the engine's uniform random numbers
// reached from any component.
#include <algorithm>
#include <iterator>

namespace prism {

class Component;

class ArrayContainsExtension {
public:
    template <class Container, class U>
    static bool Contains(const Container& array, const U& item) {
        return std::find(std::begin(array), std::end(array), item) != std::end(array);
    }

    // Random::Range; the component takes no part.
    static int RandomRange(const Component& component, int min, int max);
    static float RandomRange(const Component& component, float min, float max);
};

}  // namespace prism
