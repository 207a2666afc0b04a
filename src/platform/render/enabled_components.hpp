#pragma once
// The enabled components of one kind (cameras, lights, renderers) in the
// order they were enabled, with the engine each belongs to, so renderers
// find what to draw without scanning every component of the scene.
#include <algorithm>
#include <vector>

#include "platform/core/engine.hpp"

namespace prism {

template <class T>
class EnabledComponents {
public:
    static void Add(T& component) { Entries().push_back({&Engine::Current(), &component}); }
    static void Remove(T& component) {
        std::erase_if(Entries(), [&](const Entry& e) { return e.component == &component; });
    }
    // Appends the enabled components of `engine`.
    static void Collect(const Engine& engine, std::vector<T*>& out) {
        for (const Entry& e : Entries())
            if (e.engine == &engine) out.push_back(e.component);
    }
    template <class Predicate>
    static T* FindFirst(const Engine& engine, Predicate&& predicate) {
        for (const Entry& e : Entries())
            if (e.engine == &engine && predicate(*e.component)) return e.component;
        return nullptr;
    }
    static T* Last(const Engine& engine) {
        auto& entries = Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->engine == &engine) return it->component;
        return nullptr;
    }

private:
    struct Entry {
        const Engine* engine;
        T* component;
    };
    // In the object slab: pooled objects made during play enable renderers.
    static SlabVector<Entry>& Entries() {
        static SlabVector<Entry> entries;
        return entries;
    }
};

}  // namespace prism
