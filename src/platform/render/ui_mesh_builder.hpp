#pragma once
// Turns a UI draw list into triangles (two per quad, six vertices) grouped in
// batches that share a texture and a clip rectangle, ready for a backend to
// upload and draw in order. Plain quads, images and text are drawn from one
// atlas (UiAtlas), so a batch ends only where the clip changes or a picture
// too large for the atlas is drawn from its own texture.
//
// Texts are laid out once: a text command drawn again at the same place in
// the list, with the same string, font, size and position, takes last
// build's glyph quads while the font's glyphs stay as they were. A list that
// draws just what the last one drew, from pictures and glyphs as they were,
// keeps the last build's triangles as they are (a screen at rest).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/font.hpp"
#include "platform/render/ui_atlas.hpp"
#include "platform/render/ui_draw_list.hpp"

namespace prism {

struct UiVertex {
    float x, y;  // screen pixels
    float u, v;
    Color color;
};

struct UiBatch {
    std::shared_ptr<const Texture> texture;  // a picture too large for the atlas, or null: the atlas
    int clip = -1;
    uint32_t firstVertex = 0, vertexCount = 0;
};

class UiMeshBuilder {
public:
    void Build(const UiDrawList& list);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    const UiAtlas& atlas() const { return atlas_; }
    // For the backend, to become the atlas's taker.
    UiAtlas& atlas() { return atlas_; }

private:
    // True when building `list` would give the triangles of the last build.
    bool SameAsLast(const UiDrawList& list) const;
    // One pass over the list; false when the atlas started over during it.
    bool Fill(const UiDrawList& list, bool mayStartOver);
    // Draws `uv` of `picture` from the atlas when it is there, else from the picture itself.
    void AddPicture(const UiRect& rect, const UiRect& uv, Color color, const std::shared_ptr<const Texture>& picture,
                    int clip, bool mayStartOver);
    void AddQuad(const UiRect& rect, const UiRect& uv, Color color, const std::shared_ptr<const Texture>& texture,
                 int clip);

    // One text command's layout: its glyphs in the build's glyph list.
    struct LaidOutText {
        const Font* font = nullptr;
        uint64_t fontGeneration = 0;
        float fontSize = 0, x = 0, y = 0;
        uint32_t textOffset = 0, textLength = 0;  // in the build's text bytes
        std::shared_ptr<const Texture> atlas;
        uint32_t firstGlyph = 0, glyphCount = 0;
    };
    // This build's layouts, in the order of the list's text commands, and
    // the last build's, which this one reuses where nothing changed.
    struct Layouts {
        std::vector<LaidOutText> texts;
        std::vector<Font::GlyphQuad> glyphs;
        std::string bytes;
        void Clear() {
            texts.clear();
            glyphs.clear();
            bytes.clear();
        }
    };
    // Lays out (or takes from the last build) the text of `c`, the
    // `index`-th text command of the list.
    const LaidOutText& LayOut(const UiDrawList& list, const UiDrawCommand& c, const Font& font, std::size_t index);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    Layouts layouts_, lastLayouts_;
    // The list the triangles were last built from, and the atlas generation then.
    std::vector<UiDrawCommand> builtCommands_;
    std::string builtText_;
    uint64_t builtGeneration_ = 0;
    bool built_ = false;
    bool fontFailureReported_ = false;
    UiAtlas atlas_;
};

}  // namespace prism
