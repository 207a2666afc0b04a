#pragma once
// A TrueType font for UI text: metrics for layout and glyph bitmaps
// rasterised on first use into atlas textures, one atlas per band of pixel
// sizes (text is drawn from the nearest band at or above its size).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/ui_rect.hpp"

struct stbtt_fontinfo;

namespace prism {

class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error when the file cannot be read or is not a font.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans (Debian package fonts-dejavu-core), loaded once.
    static const Font& Default();

    // Sizes are em sizes in pixels.
    float Ascent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    // Width of the widest line and height of all lines ('\n' breaks lines).
    Vec2 MeasureText(std::string_view utf8, float pixelSize) const;

    struct GlyphQuad {
        UiRect rect;  // screen pixels
        UiRect uv;    // 0..1 in the atlas, top left origin
    };
    // Lays the text out with the top of its first line box at `topLeft`,
    // appending a quad per visible glyph, and returns the atlas they sample.
    std::shared_ptr<const Texture> Layout(std::string_view utf8, float pixelSize, Vec2 topLeft,
                                          std::vector<GlyphQuad>& out) const;
    // Rises whenever a glyph is placed or an atlas made or grown: until it
    // does, laying out the same text at the same size and place again gives
    // the same quads from the same texture.
    uint64_t generation() const { return generation_; }

private:
    struct Glyph;
    struct Atlas;
    Atlas& AtlasFor(float pixelSize) const;
    Glyph& GlyphFor(Atlas& atlas, uint32_t codepoint) const;
    void Place(Atlas& atlas, Glyph& glyph) const;

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float unitsAscent_ = 0, unitsLineHeight_ = 0;
    mutable std::vector<std::unique_ptr<Atlas>> atlases_;
    mutable uint64_t generation_ = 0;
};

}  // namespace prism
