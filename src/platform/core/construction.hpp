#pragma once
// While a scene is built or a template instantiated, waking is held back
// until the whole tree exists, so components see their whole object
// (children included) when they wake. Construction lasts as long as a
// ConstructionScope is open; scopes nest, and the end of the outermost one
// wakes the top-most objects made inside it (their subtrees follow).
#include <vector>

#include "platform/core/object.hpp"

namespace prism {

class GameObject;

class Construction {
public:
    Construction() { spare_.reserve(SPARE_LISTS); }

    bool active() const { return depth_ > 0; }

private:
    friend class ConstructionScope;
    friend class GameObject;
    // Notes an object made during construction, to wake at its end.
    void Hold(GameObject& made) { held_.emplace_back(&made); }
    void Begin() { ++depth_; }
    void End();

    // Wakes that construct again nest; a few deep is plenty.
    static constexpr std::size_t SPARE_LISTS = 8;
    int depth_ = 0;
    std::vector<Ref<GameObject>> held_;
    // Emptied lists whose room the next constructions reuse.
    std::vector<std::vector<Ref<GameObject>>> spare_;
};

// Holds waking back for its lifetime, also when the construction throws.
class ConstructionScope {
public:
    explicit ConstructionScope(Construction& construction) : construction_(construction) { construction_.Begin(); }
    ~ConstructionScope() { construction_.End(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Construction& construction_;
};

}  // namespace prism
