#pragma once
// What the UI layer wants drawn over the 3D scene this frame, in screen
// pixels and in painting order: coloured quads, textured quads and text runs,
// each clipped to the innermost clip rectangle pushed when it was added.
// Clearing keeps the storage, so a warm list allocates nothing per frame;
// a command takes the place of the one at its index last frame, so a
// picture drawn where it was drawn before costs no change of its count.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/ui_rect.hpp"

namespace prism {

class Font;

struct UiDrawCommand {
    enum class Kind { Quad, Image, Text };
    Kind kind = Kind::Quad;
    UiRect rect;                             // Text: only x and y, the top left of the first line box
    Color color;                             // fill, tint or text colour
    std::shared_ptr<const Texture> texture;  // Bitmap only
    UiRect uv{0, 0, 1, 1};                   // Bitmap only; top left origin
    const Font* font = nullptr;              // Text only; null for the default font
    float fontSize = 0;                      // Text only; em size in pixels
    uint32_t textOffset = 0, textLength = 0;
    int clip = -1;  // index into clips(), -1 for the whole screen
};

class UiDrawList {
public:
    void Clear();
    void AddQuad(const UiRect& rect, Color color);
    // Throws std::invalid_argument for a null texture.
    void AddImage(const UiRect& rect, const std::shared_ptr<const Texture>& texture, Color tint = Color::white(),
                  const UiRect& uv = {0, 0, 1, 1});
    void AddText(std::string_view utf8, Vec2 topLeft, float pixelSize, Color color, const Font* font = nullptr);
    // Later commands are clipped to `rect` intersected with the current clip.
    void PushClip(const UiRect& rect);
    // Throws std::logic_error without a matching PushClip.
    void PopClip();

    std::span<const UiDrawCommand> commands() const { return {commands_.data(), count_}; }
    const std::vector<UiRect>& clips() const { return clips_; }
    std::string_view TextOf(const UiDrawCommand& command) const {
        return std::string_view(text_).substr(command.textOffset, command.textLength);
    }

private:
    UiDrawCommand& Add(UiDrawCommand::Kind kind, Color color);

    // The first count_ are this frame's; the rest are last frame's.
    std::vector<UiDrawCommand> commands_;
    std::size_t count_ = 0;
    std::vector<UiRect> clips_;
    std::vector<int> clipStack_;
    std::string text_;
};

// Implemented by the UI layer: fills the list for a screen of the given size
// when the renderer draws a frame (after the 3D scene). A source detaches
// itself from its renderer when destroyed.
class RenderSystem;
class UiDrawSource {
public:
    UiDrawSource() = default;
    UiDrawSource(const UiDrawSource&) = delete;
    UiDrawSource& operator=(const UiDrawSource&) = delete;
    virtual ~UiDrawSource();
    virtual void FillDrawList(UiDrawList& list, int screenWidth, int screenHeight) = 0;

private:
    friend class RenderSystem;
    RenderSystem* renderer_ = nullptr;
};

}  // namespace prism
