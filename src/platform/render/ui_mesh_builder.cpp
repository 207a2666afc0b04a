#include "platform/render/ui_mesh_builder.hpp"

#include <exception>

#include "platform/core/log.hpp"

namespace prism {

void UiMeshBuilder::AddQuad(const UiRect& rect, const UiRect& uv, Color color,
                            const std::shared_ptr<const Texture>& texture, int clip) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip)
        batches_.push_back({texture, clip, uint32_t(vertices_.size()), 0});
    const UiVertex tl{rect.x, rect.y, uv.x, uv.y, color};
    const UiVertex tr{rect.xMax(), rect.y, uv.xMax(), uv.y, color};
    const UiVertex br{rect.xMax(), rect.yMax(), uv.xMax(), uv.yMax(), color};
    const UiVertex bl{rect.x, rect.yMax(), uv.x, uv.yMax(), color};
    vertices_.insert(vertices_.end(), {tl, tr, br, tl, br, bl});
    batches_.back().vertexCount += 6;
}

void UiMeshBuilder::Build(const UiDrawList& list) {
    // A picture placed in the atlas can make it start over, which takes the
    // pictures placed before it in this frame out: the frame is filled again,
    // then without starting over (what does not fit is drawn on its own).
    if (!Fill(list, true)) Fill(list, false);
}

void UiMeshBuilder::AddPicture(const UiRect& rect, const UiRect& uv, Color color,
                               const std::shared_ptr<const Texture>& picture, int clip, bool mayStartOver) {
    UiRect inAtlas;
    if (atlas_.Map(*picture, uv, inAtlas, mayStartOver))
        AddQuad(rect, inAtlas, color, atlas_.texture(), clip);
    else
        AddQuad(rect, uv, color, picture, clip);
}

bool UiMeshBuilder::Fill(const UiDrawList& list, bool mayStartOver) {
    vertices_.clear();
    batches_.clear();
    const uint64_t generation = atlas_.generation();
    for (const UiDrawCommand& c : list.commands()) {
        switch (c.kind) {
            case UiDrawCommand::Kind::Quad:
                AddQuad(c.rect, atlas_.whiteUv(), c.color, atlas_.texture(), c.clip);
                break;
            case UiDrawCommand::Kind::Image:
                AddPicture(c.rect, c.uv, c.color, c.texture, c.clip, mayStartOver);
                break;
            case UiDrawCommand::Kind::Text: {
                const Font* font = c.font;
                if (!font) {
                    try {
                        font = &Font::Default();
                    } catch (const std::exception& e) {
                        if (!fontFailureReported_) Log::Error(std::string("UI text is not drawn: ") + e.what());
                        fontFailureReported_ = true;
                        continue;
                    }
                }
                glyphs_.clear();
                auto atlas = font->Layout(list.TextOf(c), c.fontSize, {c.rect.x, c.rect.y}, glyphs_);
                for (const Font::GlyphQuad& g : glyphs_) AddPicture(g.rect, g.uv, c.color, atlas, c.clip, mayStartOver);
                break;
            }
        }
    }
    return atlas_.generation() == generation;
}

}  // namespace prism
