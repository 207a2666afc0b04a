#pragma once
// A picture in a UI rectangle: a sprite (by name, resolved by the renderer;
// empty draws a plain rectangle of `color`), tinted by `color`. A filled image
// shows only the part `fillAmount` of its sprite, from the left edge.
#include <string>

#include "platform/ui/graphic.hpp"

namespace prism {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    std::string sprite;
    Type type = Type::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    const Image* AsImage() const override { return this; }

private:
    float fillAmount_ = 1;
};

}  // namespace prism
