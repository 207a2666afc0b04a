#pragma once
// An obstacle on the road: a box standing on its origin, tagged "Block", so
// that running into it (or landing on it) ends the run. Low ones are jumped,
// tall ones are passed in another lane.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

struct BlockSettings {
    std::string name;
    // Width (x), height (y) and depth (z).
    Vec3 size{1.6f, 0.8f, 1};
    Color color{0.25f, 0.25f, 0.3f};
    // How far behind the player (along z) it may fall before it is recycled.
    float recycleBehind = 10;

    template <class V>
    void Members(V& v) {
        v("name", name);
        v("size", size);
        v("color", color);
        v("recycleBehind", recycleBehind);
    }
};

// Throws std::invalid_argument for a missing name or a size that is not
// positive along every axis.
TemplateRef BlockTemplate(const BlockSettings& settings);

}  // namespace prism
