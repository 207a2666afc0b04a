#include "platform/render/ui_draw_list.hpp"

#include <stdexcept>

namespace prism {

void UiDrawList::Clear() {
    // Last frame's commands stay for this frame's to take their places; a
    // longer list before lets go of its pictures here.
    commands_.resize(count_);
    count_ = 0;
    clips_.clear();
    clipStack_.clear();
    text_.clear();
}

UiDrawCommand& UiDrawList::Add(UiDrawCommand::Kind kind, Color color) {
    if (count_ == commands_.size()) commands_.emplace_back();
    UiDrawCommand& c = commands_[count_++];
    // Field by field: the picture is most often set to the same again, and
    // assigning a whole fresh command clears it with a slow block store.
    c.kind = kind;
    c.rect = {};
    c.color = color;
    if (kind != UiDrawCommand::Kind::Image && c.texture) c.texture.reset();
    c.uv = {0, 0, 1, 1};
    c.font = nullptr;
    c.fontSize = 0;
    c.textOffset = c.textLength = 0;
    c.clip = clipStack_.empty() ? -1 : clipStack_.back();
    return c;
}

void UiDrawList::AddQuad(const UiRect& rect, Color color) { Add(UiDrawCommand::Kind::Quad, color).rect = rect; }

void UiDrawList::AddImage(const UiRect& rect, const std::shared_ptr<const Texture>& texture, Color tint,
                          const UiRect& uv) {
    if (!texture) throw std::invalid_argument("UI image without a texture");
    UiDrawCommand& c = Add(UiDrawCommand::Kind::Image, tint);
    c.rect = rect;
    c.texture = texture;
    c.uv = uv;
}

void UiDrawList::AddText(std::string_view utf8, Vec2 topLeft, float pixelSize, Color color, const Font* font) {
    UiDrawCommand& c = Add(UiDrawCommand::Kind::Text, color);
    c.rect = {topLeft.x, topLeft.y, 0, 0};
    c.font = font;
    c.fontSize = pixelSize;
    c.textOffset = uint32_t(text_.size());
    c.textLength = uint32_t(utf8.size());
    text_.append(utf8);
}

void UiDrawList::PushClip(const UiRect& rect) {
    UiRect clip = clipStack_.empty() ? rect : UiRect::Intersect(clips_[std::size_t(clipStack_.back())], rect);
    clipStack_.push_back(int(clips_.size()));
    clips_.push_back(clip);
}

void UiDrawList::PopClip() {
    if (clipStack_.empty()) throw std::logic_error("UI clip popped without a matching push");
    clipStack_.pop_back();
}

}  // namespace prism
