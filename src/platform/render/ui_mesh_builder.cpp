/*
 * Walks the draw commands in order and appends six vertices per quad, grouped in batches. Build is
 * the way in: it compares the list with a record of the last one and, where that fails, runs Fill,
 * which sends quads, pictures and glyphs through the shared atlas down to AddQuad. Two layout
 * stores trade places at the start of each Fill, so the pass before can supply glyphs. Generation
 * counters of the atlas and the fonts tell when stored texture coordinates have gone stale.
 */
#include "platform/render/ui_mesh_builder.hpp"

#include <bit>
#include <exception>

#include "platform/core/log.hpp"

namespace prism {

// Only the last batch can be extended, since joining an earlier one would change the painting
// order. Two quads alike in texture and clip, then one with another clip, give a batch at vertex 0
// with 12 vertices and one at vertex 12 with 6.
void UiMeshBuilder::AddQuad(const UiRect& rect, const UiRect& uv, Color color,
                            const std::shared_ptr<const Texture>& texture, int clip) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip)
        batches_.push_back({texture, clip, uint32_t(vertices_.size()), 0});
    // Written in place: a list of six copies inserted costs more than the quad itself.
    const std::size_t first = vertices_.size();
    vertices_.resize(first + 6);
    UiVertex* v = vertices_.data() + first;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.xMax(), y1 = rect.yMax();
    const float u0 = uv.x, v0 = uv.y, u1 = uv.xMax(), v1 = uv.yMax();
    v[0] = {x0, y0, u0, v0, color};
    v[1] = {x1, y0, u1, v0, color};
    v[2] = {x1, y1, u1, v1, color};
    v[3] = v[0];
    v[4] = v[2];
    v[5] = {x0, y1, u0, v1, color};
    batches_.back().vertexCount += 6;
}

// A second pass finds the first one's layouts in lastLayouts_, so texts whose font has not changed
// since are copied, not laid out again.
void UiMeshBuilder::Build(const UiDrawList& list) {
    if (SameAsLast(list)) return;
    // A picture placed in the atlas can make it start over, which takes the
    // pictures placed before it in this frame out: the frame is filled again,
    // then without starting over (what does not fit is drawn on its own).
    if (!Fill(list, true)) Fill(list, false);
    // The copied commands share ownership of their textures, so a texture's address cannot be
    // reused while SameAsLast still compares against it.
    builtCommands_.assign(list.commands().begin(), list.commands().end());
    builtText_.clear();
    for (const UiDrawCommand& c : list.commands()) builtText_.append(list.TextOf(c));
    // Read after filling, so that an atlas that started over during this build does not make the
    // next comparison fail.
    builtGeneration_ = atlas_.generation();
    built_ = true;
}

namespace {

// Bit for bit, so that a changed sign of zero counts as a change too.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const UiRect& a, const UiRect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}
bool Same(const Color& a, const Color& b) { return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a); }

}  // namespace

// Clips are compared by index because vertices and batches hold no clip rectangle: one that moves
// leaves the triangles valid.
bool UiMeshBuilder::SameAsLast(const UiDrawList& list) const {
    const std::span<const UiDrawCommand> now = list.commands();
    if (!built_ || atlas_.generation() != builtGeneration_ || now.size() != builtCommands_.size()) return false;
    std::size_t textAt = 0, textIndex = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const UiDrawCommand& c = now[i];
        const UiDrawCommand& was = builtCommands_[i];
        if (c.kind != was.kind || c.clip != was.clip || !Same(c.rect, was.rect) || !Same(c.color, was.color))
            return false;
        switch (c.kind) {
            case UiDrawCommand::Kind::Quad:
                break;
            case UiDrawCommand::Kind::Image:
                if (c.texture != was.texture || !Same(c.uv, was.uv) || !atlas_.Holds(*c.texture)) return false;
                break;
            case UiDrawCommand::Kind::Text: {
                const std::string_view text = list.TextOf(c);
                if (c.font != was.font || !Same(c.fontSize, was.fontSize) ||
                    std::string_view(builtText_).substr(textAt, text.size()) != text)
                    return false;
                textAt += text.size();
                // Its layout, with the glyphs as they were then and its font atlas still in ours.
                if (textIndex >= layouts_.texts.size()) return false;
                // Layouts are matched to text commands by order alone. If the first of three texts
                // found no font there are two layouts, so the third text runs out of them and the
                // list is filled again, which gives the default font another try.
                const LaidOutText& laidOut = layouts_.texts[textIndex++];
                // A text laid out before a later one changed the same font keeps the older
                // generation, so the next Build does not take these triangles as they are.
                if (laidOut.fontGeneration != laidOut.font->generation()) return false;
                if (laidOut.glyphCount > 0 && !atlas_.Holds(*laidOut.atlas)) return false;
                break;
            }
        }
    }
    // A text not laid out (no font) leaves fewer layouts than texts.
    return textIndex == layouts_.texts.size();
}

void UiMeshBuilder::AddPicture(const UiRect& rect, const UiRect& uv, Color color,
                               const std::shared_ptr<const Texture>& picture, int clip, bool mayStartOver) {
    UiRect inAtlas;
    if (atlas_.Map(*picture, uv, inAtlas, mayStartOver))
        AddQuad(rect, inAtlas, color, nullptr, clip);
    else
        AddQuad(rect, uv, color, picture, clip);
}

// Reuse goes by place among the laid-out texts: with one text inserted at the front, each later
// one is compared with its neighbour's old layout. The position must match too, because glyph
// rectangles are in screen pixels. The returned reference holds until the next call, which may
// grow the vector.
const UiMeshBuilder::LaidOutText& UiMeshBuilder::LayOut(const UiDrawList& list, const UiDrawCommand& c,
                                                        const Font& font, std::size_t index) {
    const std::string_view text = list.TextOf(c);
    LaidOutText& now = layouts_.texts.emplace_back();
    now.font = &font;
    now.fontSize = c.fontSize;
    now.x = c.rect.x;
    now.y = c.rect.y;
    now.textOffset = uint32_t(layouts_.bytes.size());
    now.textLength = uint32_t(text.size());
    now.firstGlyph = uint32_t(layouts_.glyphs.size());
    layouts_.bytes.append(text);
    const LaidOutText* last = index < lastLayouts_.texts.size() ? &lastLayouts_.texts[index] : nullptr;
    if (last && last->font == &font && last->fontGeneration == font.generation() && last->fontSize == now.fontSize &&
        last->x == now.x && last->y == now.y &&
        std::string_view(lastLayouts_.bytes).substr(last->textOffset, last->textLength) == text) {
        const auto from = lastLayouts_.glyphs.begin() + std::ptrdiff_t(last->firstGlyph);
        layouts_.glyphs.insert(layouts_.glyphs.end(), from, from + std::ptrdiff_t(last->glyphCount));
        now.atlas = last->atlas;
    } else {
        now.atlas = font.Layout(text, c.fontSize, {c.rect.x, c.rect.y}, layouts_.glyphs);
    }
    // Read after laying out: placing this text's own glyphs does not make it stale.
    now.fontGeneration = font.generation();
    // With 10 glyphs stored before this text and 13 after, firstGlyph is 10 and the count 3.
    now.glyphCount = uint32_t(layouts_.glyphs.size()) - now.firstGlyph;
    return now;
}

bool UiMeshBuilder::Fill(const UiDrawList& list, bool mayStartOver) {
    vertices_.clear();
    batches_.clear();
    // Swapped before clearing, so the newest layouts survive as lastLayouts_ and only the older
    // ones are dropped.
    std::swap(layouts_, lastLayouts_);
    layouts_.Clear();
    const uint64_t generation = atlas_.generation();
    for (const UiDrawCommand& c : list.commands()) {
        switch (c.kind) {
            case UiDrawCommand::Kind::Quad:
                // The null texture is the one atlas pictures and glyphs use too, so a plain quad
                // between them does not split the batch.
                AddQuad(c.rect, atlas_.whiteUv(), c.color, nullptr, c.clip);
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
                const LaidOutText& text = LayOut(list, c, *font, layouts_.texts.size());
                // A text without glyphs draws nothing, and its atlas pointer is not followed here
                // or in SameAsLast.
                if (text.glyphCount == 0) break;
                // The glyphs all come from one font atlas: it is looked up once.
                UiAtlas::Spot spot;
                const bool inAtlas = atlas_.Locate(*text.atlas, spot, mayStartOver);
                for (uint32_t i = text.firstGlyph; i < text.firstGlyph + text.glyphCount; ++i) {
                    const Font::GlyphQuad& g = layouts_.glyphs[i];
                    if (inAtlas) AddQuad(g.rect, spot.Map(g.uv), c.color, nullptr, c.clip);
                    else AddQuad(g.rect, g.uv, c.color, text.atlas, c.clip);
                }
                break;
            }
        }
    }
    return atlas_.generation() == generation;
}

}  // namespace prism
