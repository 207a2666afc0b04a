#pragma once
// Tints an item: sets the colour of a renderer's own material instance, so
// that other objects sharing the material keep theirs and a reused item
// keeps nothing of an earlier tint.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

class ColorRenderer : public Component {
public:
    // The object whose renderer is tinted; this object when null.
    Ref<GameObject> meshObject;

    // The target object without a MeshRenderer is a NullReferenceError.
    virtual void RenderColor(Color color);
};

}  // namespace prism
