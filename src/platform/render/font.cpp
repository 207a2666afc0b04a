/*
 * Loads a TrueType font and lays out UTF-8 text as textured quads, rasterising each glyph on first
 * use. Nearby sizes share one atlas per size band, and quads are scaled from the band to the size
 * asked for. Layout places all the glyphs it needs before computing quads, while MeasureText uses
 * only the advances and rasterises nothing. Atlases and generation_ change inside const methods,
 * so drawing with a const Font still alters it.
 */
#include "platform/render/font.hpp"

#include <stb_truetype.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/render/utf8.hpp"

namespace prism {
namespace {

constexpr float SIZE_BANDS[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
constexpr int FIRST_ATLAS_SIDE = 256;
constexpr int MAX_ATLAS_SIDE = 2048;
constexpr int PAD = 1;

// Rounds up, so glyphs are shrunk rather than enlarged: 18 px uses band 20. Sizes above the last
// band use it anyway and are enlarged.
float BandFor(float pixelSize) {
    for (float band : SIZE_BANDS)
        if (pixelSize <= band) return band;
    return SIZE_BANDS[std::size(SIZE_BANDS) - 1];
}

}  // namespace

struct Font::Glyph {
    int index = 0;
    int advanceUnits = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // bitmap box at the band's size, from the pen on the baseline
    int ax = 0, ay = 0;                // place in the atlas
    // Tried but not placed means the atlas had no room; the flag keeps Layout from trying again on
    // every call.
    bool placeTried = false;
    bool placed = false;
};

struct Font::Atlas {
    float band = 0;
    float scale = 0;  // font units to band pixels
    std::shared_ptr<Texture> texture;
    // Glyphs fill shelves from left to right. shelfHeight is the tallest glyph on the current
    // shelf and decides where the next one starts.
    int penX = PAD, penY = PAD, shelfHeight = 0;
    bool fullReported = false;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

Font::Font(const std::string& path) : path_(path), info_(std::make_unique<stbtt_fontinfo>()) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open font " + path);
    // stb_truetype keeps a pointer into this buffer, not a copy, so data_ must stay unchanged for
    // as long as info_ is used.
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file has no header to read, so it skips the lookup and fails with the same error as
    // other bad data.
    int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset))
        throw std::runtime_error("not a TrueType font: " + path);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    unitsAscent_ = float(ascent);
    // Descent is normally negative, below the baseline, so subtracting it adds to the height: 800,
    // -200 and a gap of 90 give 1090.
    unitsLineHeight_ = float(ascent - descent + lineGap);
}

// Defined here because the owning pointers need Atlas and stbtt_fontinfo to be complete types when
// they delete them.
Font::~Font() = default;

const Font& Font::Default() {
    // Loaded on the first call; if loading throws, the next call tries again.
    static const Font font(DEFAULT_PATH);
    return font;
}

float Font::Ascent(float pixelSize) const {
    return unitsAscent_ * stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    return unitsLineHeight_ * stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}

Font::Atlas& Font::AtlasFor(float pixelSize) const {
    const float band = BandFor(pixelSize);
    // Exact comparison works because both values come from the same table.
    for (auto& a : atlases_)
        if (a->band == band) return *a;
    auto atlas = std::make_unique<Atlas>();
    atlas->band = band;
    atlas->scale = stbtt_ScaleForMappingEmToPixels(info_.get(), band);
    atlas->texture = std::make_shared<Texture>(FIRST_ATLAS_SIDE, FIRST_ATLAS_SIDE, 1);
    // Each atlas is its own heap object, so references returned earlier stay valid as the list
    // grows.
    atlases_.push_back(std::move(atlas));
    ++generation_;
    return *atlases_.back();
}

Font::Glyph& Font::GlyphFor(Atlas& atlas, uint32_t codepoint) const {
    auto it = atlas.glyphs.find(codepoint);
    if (it != atlas.glyphs.end()) return it->second;
    Glyph g;
    // A code point the font lacks shows as the font's missing-glyph box.
    g.index = stbtt_FindGlyphIndex(info_.get(), int(codepoint));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), g.index, &g.advanceUnits, &lsb);
    int x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), g.index, atlas.scale, atlas.scale, &g.x0, &g.y0, &x1, &y1);
    g.w = x1 - g.x0;
    g.h = y1 - g.y0;
    // An unordered_map does not move its elements when it rehashes, so the returned reference
    // outlives later insertions.
    return atlas.glyphs.emplace(codepoint, g).first->second;
}

void Font::Place(Atlas& atlas, Glyph& glyph) const {
    glyph.placeTried = true;
    ++generation_;
    if (glyph.w <= 0 || glyph.h <= 0) {
        glyph.placed = true;  // nothing to draw (spaces)
        return;
    }
    // Each pass finds room, gives up at the largest side, or doubles the side and tries again.
    // With side 256, pen 250 and a glyph 10 wide, 250 + 10 + 1 exceeds 256, so the glyph goes to a
    // new shelf.
    for (;;) {
        int side = atlas.texture->width();
        if (atlas.penX + glyph.w + PAD > side) {
            atlas.penY += atlas.shelfHeight + PAD;
            atlas.penX = PAD;
            atlas.shelfHeight = 0;
        }
        if (atlas.penX + glyph.w + PAD <= side && atlas.penY + glyph.h + PAD <= side) break;
        if (side >= MAX_ATLAS_SIDE) {
            if (!atlas.fullReported)
                Log::Warning("font atlas of " + path_ + " at " + std::to_string(int(atlas.band)) +
                             " px is full; further new characters are not drawn");
            atlas.fullReported = true;
            // The glyph stays unplaced: Layout draws no quad for it but still advances the pen.
            return;
        }
        // Grow: the placed glyphs keep their pixel positions in the larger atlas,
        // and text already laid out this frame keeps the old texture.
        auto bigger = std::make_shared<Texture>(side * 2, side * 2, 1);
        // Copied row by row because the two images differ in row length; with one channel, a row
        // is side bytes.
        for (int y = 0; y < side; ++y)
            std::memcpy(bigger->bitmap().Pixel(0, y), atlas.texture->bitmap().Pixel(0, y), std::size_t(side));
        atlas.texture = std::move(bigger);
    }
    glyph.ax = atlas.penX;
    glyph.ay = atlas.penY;
    atlas.penX += glyph.w + PAD;
    atlas.shelfHeight = std::max(atlas.shelfHeight, glyph.h);
    Bitmap& image = atlas.texture->bitmap();
    // Passing the atlas width as the stride lets stb write the glyph straight into its place in
    // the larger image.
    stbtt_MakeGlyphBitmap(info_.get(), image.Pixel(glyph.ax, glyph.ay), glyph.w, glyph.h, image.width, atlas.scale,
                          atlas.scale, glyph.index);
    atlas.texture->Apply();
    glyph.placed = true;
}

Vec2 Font::MeasureText(std::string_view utf8, float pixelSize) const {
    Atlas& atlas = AtlasFor(pixelSize);
    const float toPixels = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
    float width = 0, line = 0;
    // Empty text still measures one line high, and a trailing newline adds another line.
    int lines = 1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, pos);
        if (cp == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
            continue;
        }
        // Other control characters, tab and carriage return among them, take no width; Layout
        // skips them too, so the two agree.
        if (cp < 0x20) continue;
        line += float(GlyphFor(atlas, cp).advanceUnits) * toPixels;
    }
    width = std::max(width, line);
    return {width, float(lines) * LineHeight(pixelSize)};
}

std::shared_ptr<const Texture> Font::Layout(std::string_view utf8, float pixelSize, Vec2 topLeft,
                                            std::vector<GlyphQuad>& out) const {
    Atlas& atlas = AtlasFor(pixelSize);
    // Rasterise first: placing a glyph can grow the atlas, which moves every uv.
    for (std::size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, pos);
        if (cp < 0x20) continue;
        Glyph& g = GlyphFor(atlas, cp);
        if (!g.placeTried) Place(atlas, g);
    }
    const float toPixels = stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
    // Scales the band's bitmap boxes to the requested size: 18 px from band 20 gives 0.9, so a box
    // 10 wide is drawn 9 wide.
    const float k = pixelSize / atlas.band;
    const float side = float(atlas.texture->width());
    const float lineHeight = LineHeight(pixelSize);
    float penX = topLeft.x;
    float baseline = std::round(topLeft.y + Ascent(pixelSize));
    for (std::size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, pos);
        if (cp == '\n') {
            penX = topLeft.x;
            baseline += lineHeight;
            continue;
        }
        if (cp < 0x20) continue;
        const Glyph& g = GlyphFor(atlas, cp);
        if (g.placed && g.w > 0 && g.h > 0) {
            // Only the drawn position is rounded. penX keeps its fraction so errors do not add up:
            // from 0, advances of 7.4 draw at 0, 7 and 15.
            UiRect rect{std::round(penX) + float(g.x0) * k, std::round(baseline) + float(g.y0) * k, float(g.w) * k,
                        float(g.h) * k};
            UiRect uv{float(g.ax) / side, float(g.ay) / side, float(g.w) / side, float(g.h) / side};
            // Quads are appended, so a caller can gather several texts in one list; their uvs fit
            // only the texture returned by the same call.
            out.push_back({rect, uv});
        }
        penX += float(g.advanceUnits) * toPixels;
    }
    return atlas.texture;
}

}  // namespace prism
