#pragma once
// Turns a UI draw list into triangles (two per quad, six vertices) grouped in
// batches that share a texture and a clip rectangle, ready for a backend to
// upload and draw in order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/font.hpp"
#include "platform/render/ui_draw_list.hpp"

namespace prism {

struct UiVertex {
    float x, y;  // screen pixels
    float u, v;
    Color color;
};

struct UiBatch {
    std::shared_ptr<const Texture> texture;  // null: plain colour
    int clip = -1;
    uint32_t firstVertex = 0, vertexCount = 0;
};

class UiMeshBuilder {
public:
    void Build(const UiDrawList& list);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    void AddQuad(const UiRect& rect, const UiRect& uv, Color color, const std::shared_ptr<const Texture>& texture,
                 int clip);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<Font::GlyphQuad> glyphs_;
    bool fontFailureReported_ = false;
};

}  // namespace prism
