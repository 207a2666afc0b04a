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
    vertices_.clear();
    batches_.clear();
    static const std::shared_ptr<const Texture> NO_TEXTURE;
    for (const UiDrawCommand& c : list.commands()) {
        switch (c.kind) {
            case UiDrawCommand::Kind::Quad:
                AddQuad(c.rect, {}, c.color, NO_TEXTURE, c.clip);
                break;
            case UiDrawCommand::Kind::Image:
                AddQuad(c.rect, c.uv, c.color, c.texture, c.clip);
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
                for (const Font::GlyphQuad& g : glyphs_) AddQuad(g.rect, g.uv, c.color, atlas, c.clip);
                break;
            }
        }
    }
}

}  // namespace prism
