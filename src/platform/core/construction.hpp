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
    bool active() const { return depth_ > 0; }

private:
    friend class ConstructionScope;
    friend class GameObject;
    // Notes an object made during construction, to wake at its end.
    void Hold(GameObject& made) { held_.emplace_back(&made); }
    void Begin() { ++depth_; }
    void End();

    int depth_ = 0;
    std::vector<Ref<GameObject>> held_;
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
