#pragma once
// Turns a UI draw list into triangles (two per quad, six vertices) grouped in
// batches that share a texture and a clip rectangle, ready for a backend to
// upload and draw in order. Plain quads, images and text are drawn from one
// atlas (UiAtlas), so a batch ends only where the clip changes or a picture
// too large for the atlas is drawn from its own texture.
#include <cstdint>
#include <memory>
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
    std::shared_ptr<const Texture> texture;  // the atlas, or a picture too large for it
    int clip = -1;
    uint32_t firstVertex = 0, vertexCount = 0;
};

class UiMeshBuilder {
public:
    void Build(const UiDrawList& list);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    const UiAtlas& atlas() const { return atlas_; }

private:
    // One pass over the list; false when the atlas started over during it.
    bool Fill(const UiDrawList& list, bool mayStartOver);
    // Draws `uv` of `picture` from the atlas when it is there, else from the picture itself.
    void AddPicture(const UiRect& rect, const UiRect& uv, Color color, const std::shared_ptr<const Texture>& picture,
                    int clip, bool mayStartOver);
    void AddQuad(const UiRect& rect, const UiRect& uv, Color color, const std::shared_ptr<const Texture>& texture,
                 int clip);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<Font::GlyphQuad> glyphs_;
    bool fontFailureReported_ = false;
    UiAtlas atlas_;
};

}  // namespace prism
