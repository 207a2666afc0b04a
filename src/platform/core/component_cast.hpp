#pragma once
// A component as one of its kinds, or null: dynamic_cast with each answer
// kept per kind asked and the component's own class. A failed dynamic_cast
// compares class names on its way up, and the UI, physics and autoplay ask
// the same questions of the same classes every frame.
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/component.hpp"

namespace prism {

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!c) return nullptr;
        struct Answer {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        // Per thread, so engines on other threads (tests, replay checks) need no lock.
        thread_local std::array<Answer, 16> answers{};
        const std::type_info& type = typeid(*c);
        Answer& answer = answers[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % answers.size()];
        if (answer.type != &type) answer = {&type, dynamic_cast<T*>(c) != nullptr};
        return answer.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace prism
