#pragma once
// Base of the UI widgets that draw something (Image, Text): a colour and
// whether pointer events stop at it. A graphic is drawn in the rectangle of
// the RectTransform on its object (added when missing as the graphic wakes).
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace prism {

class Canvas;
class Image;
class RectTransform;
class Text;

class Graphic : public Component {
public:
    Color color = Color::white();
    // A raycast target catches pointer events over its rectangle, so nothing
    // below it receives them.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The root canvas this graphic is drawn on, or null when it is on none.
    Canvas* canvas() const;

    void Awake() override;

    // What kind of graphic this is, asked for every graphic drawn each frame
    // (cheaper than a cast): the Image or Text it is, else null.
    virtual const Image* AsImage() const { return nullptr; }
    virtual const Text* AsText() const { return nullptr; }
};

}  // namespace prism
