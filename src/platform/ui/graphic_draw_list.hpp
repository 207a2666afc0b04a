#pragma once
// What the renderer draws of the UI, and what pointer hit-testing walks.
//
// Rebuild() lays out every root canvas (bottom canvas first, see Canvas) and
// lists its visible graphics in draw order: depth first through the object
// tree, an object's own graphics before its children, children in sibling
// order. An item later in the list is drawn over the ones before it. An
// object counts when it is active in the hierarchy and not being destroyed,
// and the graphic is enabled; fully transparent graphics are listed too (they
// still catch pointers).
//
// For each item the renderer reads:
//   screenRect  where to draw, pixels from the bottom-left screen corner;
//   clipRect    when `clipped`, the part of the screen it may cover (RectMask);
//   color       the graphic's tint (a Text's runs carry their own colours);
//   scale       pixels per canvas unit at this object (font size × scale = pixel size);
//   image       for an Image: sprite name, type and fill amount;
//   text        for a Text: runs(), fontSize and alignment;
//   order       position in the list, 0 at the bottom.
// The list is reused between rebuilds, so drawing every frame allocates nothing.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"

namespace prism {

class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;

struct GraphicDrawItem {
    Graphic* graphic = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    Canvas* canvas = nullptr;
    Rect screenRect;
    Rect clipRect;
    bool clipped = false;
    Color color;
    float scale = 1;
    int order = 0;
};

class GraphicDrawList {
public:
    void Rebuild();
    const std::vector<GraphicDrawItem>& items() const { return items_; }

private:
    // Lays out and lists `object` within its parent's rectangle, then its
    // children; `parentScale` is the parent's world scale on y.
    void Walk(GameObject& object, Canvas& canvas, const Rect& clip, bool clipped, const Rect& parentRect,
              float parentScale);
    std::vector<GraphicDrawItem> items_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

}  // namespace prism
