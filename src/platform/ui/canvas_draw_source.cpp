/*
 * Turns the frame's UI graphics into quads, images and texts in a draw list. FillDrawList rebuilds
 * the graphics, then tints each one, flips its rectangle to a top-left origin and draws it inside
 * its clip as an image or a text. The piece and line buffers are members reused from text to text,
 * so their content holds only within one DrawText call. Missing sprites and a missing font are
 * remembered as well, so that drawing every frame does not fill the log.
 */
#include "platform/ui/canvas_draw_source.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/font.hpp"
#include "platform/ui/button_look.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Flips the y axis: with a screen 720 high, a rectangle at y 100 and 50 high has its top at 150
// and so starts at 720 - 150 = 570.
UiRect TopLeft(const Rect& r, int screenHeight) { return {r.x, float(screenHeight) - r.yMax(), r.width, r.height}; }

// The look of a widget's own graphics: pressed, not interactable, or as they
// are. A widget with a ButtonLook colours itself.
Color WidgetTint(const Graphic& graphic) {
    // Looks only at the graphic's own object, so graphics on child objects are not tinted with the
    // widget.
    const auto* widget = graphic.gameObject().GetComponent<Selectable>();
    if (!widget || !widget->enabled() || graphic.gameObject().GetComponent<ButtonLook>()) return Color::white();
    if (!widget->interactable) return CanvasDrawSource::DISABLED_TINT;
    return widget->isPressed() ? CanvasDrawSource::PRESSED_TINT : Color::white();
}

// Eight copies around a glyph make its outline.
constexpr Vec2 OUTLINE_DIRECTIONS[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// An anchor that is neither left nor right is centred, and likewise for upper and lower.
bool IsLeft(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft;
}
bool IsRight(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}
bool IsUpper(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight;
}
bool IsLower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
}

}  // namespace

CanvasDrawSource::CanvasDrawSource(SpriteRegistry& sprites) : sprites_(sprites) {}

void CanvasDrawSource::FillDrawList(UiDrawList& list, int screenWidth, int screenHeight) {
    graphics_.Rebuild();
    for (const GraphicDrawItem& item : graphics_.items()) {
        const Color widgetTint = WidgetTint(*item.graphic);
        const Color tint = Multiply(item.color, widgetTint);
        // Fully transparent graphics only catch pointers (a text's runs carry its alpha too).
        if (tint.a <= 0) continue;
        // Pushed only after the transparency test, so the skip above cannot leave a clip without
        // its pop.
        if (item.clipped) list.PushClip(TopLeft(item.clipRect, screenHeight));
        const UiRect rect = TopLeft(item.screenRect, screenHeight);
        // An image gets the full tint, a text only the widget's: its runs bring their own colours,
        // which would otherwise be multiplied in twice.
        if (item.image) DrawImage(list, item, rect, tint);
        else if (item.text) DrawText(list, item, rect, widgetTint);
        if (item.clipped) list.PopClip();
    }
}

void CanvasDrawSource::DrawImage(UiDrawList& list, const GraphicDrawItem& item, const UiRect& rect, Color tint) {
    const Image& image = *item.image;
    UiRect shown = rect;
    UiRect uv{0, 0, 1, 1};
    // Cuts the picture off at the right instead of squeezing it: a fill of 0.25 on 200 pixels
    // shows 50 pixels and the left quarter of the texture.
    if (image.type == Image::Type::Filled) {
        shown.width *= image.fillAmount();
        uv.width = image.fillAmount();
    }
    if (shown.width <= 0 || shown.height <= 0) return;
    if (image.sprite.empty()) {
        list.AddQuad(shown, tint);
        return;
    }
    const Sprite* sprite = sprites_.Find(image.sprite);
    if (!sprite) {
        if (reportedSprites_.find(image.sprite) == reportedSprites_.end()) {
            reportedSprites_.insert(image.sprite);
            Log::Warning("UI sprite \"" + image.sprite + "\" is not known; " + image.gameObject().Path() +
                         " shows a plain rectangle");
        }
        list.AddQuad(shown, tint);
        return;
    }
    // Slicing works out its own texture coordinates, so uv serves only sprites without a border.
    if (sprite->border > 0) DrawSliced(list, *sprite, shown, item.scale, tint);
    else list.AddImage(shown, sprite->texture, tint, uv);
}

// Draws a 3 by 3 grid whose corners keep their shape while the middle parts stretch. With border
// 16, scale 2 and a rectangle of 40 by 100, the corner is min(32, 20, 50) = 20, which leaves the
// middle column no width.
void CanvasDrawSource::DrawSliced(UiDrawList& list, const Sprite& sprite, const UiRect& rect, float scale,
                                  Color tint) {
    // Corners keep one texel per canvas unit, shrunk together when the rectangle is too small for them.
    const float corner = std::min({sprite.border * scale, rect.width / 2, rect.height / 2});
    // Taken from the full border even when the corners shrink: border 16 in a texture 64 wide
    // gives the cuts 0, 0.25, 0.75 and 1.
    const float u = sprite.border / float(sprite.texture->width());
    const float v = sprite.border / float(sprite.texture->height());
    const float xs[4] = {rect.x, rect.x + corner, rect.xMax() - corner, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + corner, rect.yMax() - corner, rect.yMax()};
    const float us[4] = {0, u, 1 - u, 1};
    const float vs[4] = {0, v, 1 - v, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const UiRect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            list.AddImage(part, sprite.texture, tint, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
        }
}

// Works in two passes, since a line's start depends on its whole width: the first splits the runs
// into pieces and adds up the line widths, the second places and draws the pieces.
void CanvasDrawSource::DrawText(UiDrawList& list, const GraphicDrawItem& item, const UiRect& rect, Color tint) {
    const Text& text = *item.text;
    const float pixelSize = float(text.fontSize) * item.scale;
    // Written this way round so that NaN is turned away too.
    if (!(pixelSize > 0)) return;
    const Font* font = nullptr;
    // A font that cannot be had costs only the texts; the exception stops here and the images are
    // still drawn.
    try {
        font = &Font::Default();
    } catch (const std::exception& e) {
        if (!fontFailureReported_) Log::Error(std::string("UI text is not drawn: ") + e.what());
        fontFailureReported_ = true;
        return;
    }
    pieces_.clear();
    // Starts with one line, so the last line's index is valid from the first piece on.
    lineWidths_.assign(1, 0.0f);
    for (const TextRun& run : text.runs()) {
        const Color color = Multiply(run.color, tint);
        std::string_view rest = run.text;
        // Only a newline ends a line, so the next run goes on where this one stopped. "a\n\nb"
        // gives three lines; the middle one has no piece but still counts in the height.
        for (;;) {
            const std::size_t end = rest.find('\n');
            const std::string_view part = rest.substr(0, end);
            if (!part.empty()) {
                const float width = font->MeasureText(part, pixelSize).x;
                pieces_.push_back({part, color, run.bold, int(lineWidths_.size()) - 1, width});
                lineWidths_.back() += width;
            }
            if (end == std::string_view::npos) break;
            lineWidths_.push_back(0);
            rest.remove_prefix(end + 1);
        }
    }
    // An outline that is wanted never rounds away: width 2 at scale 0.2 is 0.4 pixels and becomes
    // 1.
    const float outline = text.outlineWidth > 0 ? std::max(1.0f, std::round(text.outlineWidth * item.scale)) : 0;
    const float lineHeight = font->LineHeight(pixelSize);
    const float height = lineHeight * float(lineWidths_.size());
    const TextAnchor a = text.alignment;
    // A middle text of height 40 in a rectangle at 100 and 60 high starts at 110. One taller than
    // its rectangle sticks out equally above and below.
    const float top = IsUpper(a) ? rect.y : IsLower(a) ? rect.yMax() - height : rect.y + (rect.height - height) / 2;
    float x = 0;
    int line = -1;
    for (const Piece& p : pieces_) {
        // The first piece of a line sets x from the anchor; the others follow on from the piece
        // before.
        if (p.line != line) {
            line = p.line;
            const float free = rect.width - lineWidths_[std::size_t(line)];
            x = IsLeft(a) ? rect.x : IsRight(a) ? rect.x + free : rect.x + free / 2;
        }
        if (p.color.a > 0) {
            // Only the drawn position is rounded to whole pixels; x keeps its fraction, so
            // rounding errors do not add up along the line.
            const Vec2 at{std::round(x), std::round(top + lineHeight * float(line))};
            if (outline > 0) {
                // Fades with the text (a banner's clip fades its alpha).
                const Color ring{text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                                 text.outlineColor.a * p.color.a};
                // Drawn before the glyphs, so that the piece itself lies on top of its ring.
                for (const Vec2 d : OUTLINE_DIRECTIONS)
                    list.AddText(p.text, {at.x + d.x * outline, at.y + d.y * outline}, pixelSize, ring, font);
            }
            list.AddText(p.text, at, pixelSize, p.color, font);
            // Bold is a second copy shifted right by a 24th of the size, at least one pixel: 2
            // pixels at size 48. The measured width leaves the shift out.
            if (p.bold) list.AddText(p.text, {at.x + std::max(1.0f, std::round(pixelSize / 24)), at.y}, pixelSize,
                                     p.color, font);
        }
        // Also for a transparent piece, so what follows keeps its place.
        x += p.width;
    }
}

}  // namespace prism
