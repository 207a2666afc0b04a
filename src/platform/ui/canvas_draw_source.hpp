#pragma once
// Hands the UI of every root canvas to the renderer, once per frame: the
// graphics of the GraphicDrawList in its order, turned from its bottom-left
// screen rectangles into the renderer's top-left ones.
//
//   Images: a plain rectangle without a sprite, otherwise the named sprite
//   (SpriteRegistry; nine slices where it has a border), cut from the left
//   by a filled image's amount. A name the registry does not know is drawn
//   as a plain rectangle and reported once.
//   Texts: every colour run in its own colour, on lines broken at '\n',
//   aligned in the rectangle as the text says; bold runs are drawn twice, a
//   pixel apart. Text is not wrapped and may run out of its rectangle.
//   Widgets: the graphics on the object of a pressed button (or any other
//   selectable) are drawn darker, those of one that is not interactable
//   darker and half transparent; a widget with a ButtonLook shows its
//   style's colours instead.
//   Masks: everything below a RectMask is clipped to its rectangle.
//
// Register it with the renderer: RenderSystem::Active()->AddUiSource(source).
// Warm, a frame allocates nothing.
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/ui_draw_list.hpp"
#include "platform/ui/graphic_draw_list.hpp"
#include "platform/ui/sprite_registry.hpp"

namespace prism {

class Font;

class CanvasDrawSource final : public UiDrawSource {
public:
    static constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

    explicit CanvasDrawSource(SpriteRegistry& sprites = SpriteRegistry::Shared());

    void FillDrawList(UiDrawList& list, int screenWidth, int screenHeight) override;

private:
    struct Piece {
        std::string_view text;
        Color color;
        bool bold;
        int line;
        float width;
    };
    void DrawImage(UiDrawList& list, const GraphicDrawItem& item, const UiRect& rect, Color tint);
    void DrawSliced(UiDrawList& list, const Sprite& sprite, const UiRect& rect, float scale, Color tint);
    void DrawText(UiDrawList& list, const GraphicDrawItem& item, const UiRect& rect, Color tint);

    SpriteRegistry& sprites_;
    GraphicDrawList graphics_;
    std::vector<Piece> pieces_;
    std::vector<float> lineWidths_;
    std::set<std::string, std::less<>> reportedSprites_;
    bool fontFailureReported_ = false;
};

}  // namespace prism
