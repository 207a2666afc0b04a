#pragma once
// A screen-space canvas: the root of a tree of UI objects. A root canvas (one
// with no canvas above it) covers the whole screen; its object's transform is
// driven so that the world position of any UI object below it is its position
// on screen in pixels from the bottom-left corner, and one canvas unit is
// `scaleFactor()` pixels. A canvas below another canvas is laid out and drawn
// as a plain part of the outer one.
//
// Root canvases are drawn in ascending `sortingOrder`; equal orders keep the
// order in which the canvases were enabled.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/rect.hpp"

namespace prism {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    bool isRootCanvas() const;
    // The outermost canvas this one belongs to (itself for a root canvas).
    Canvas& rootCanvas();
    // Pixels per canvas unit: the CanvasScaler on this object, or 1.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units, centred on its pivot.
    Rect localRect() const;

    // Places the root canvas's object over the screen (called by the layout pass).
    void DriveTransform();

    // The first canvas under the active scene's top-level objects, in
    // order, or null: where a screen opened at run time goes.
    static Canvas* FirstInActiveScene();
    // The enabled root canvases, bottom first.
    static void GetRootCanvasesInOrder(std::vector<Canvas*>& out);
    // Lays out every active UI object under every root canvas.
    static void UpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace prism
