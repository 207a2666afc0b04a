#include "platform/render/ui_atlas.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace prism {
namespace {
// The white block at the top left corner, and the gap kept after each picture.
constexpr int WHITE_SIDE = 4;
constexpr int GAP = 1;
constexpr std::size_t REGION_CAPACITY = 64;
}  // namespace

UiAtlas::UiAtlas() : texture_(std::make_shared<Texture>(SIDE, SIDE, 4)), shared_(texture_) {
    regions_.reserve(REGION_CAPACITY);
    StartOver();
}

UiRect UiAtlas::whiteUv() const {
    constexpr float middle = float(WHITE_SIDE) / 2 / float(SIDE);
    return {middle, middle, 0, 0};
}

void UiAtlas::StartOver() {
    regions_.clear();
    Bitmap& image = texture_->bitmap();
    for (int y = 0; y < WHITE_SIDE; ++y) std::memset(image.Pixel(0, y), 0xff, std::size_t(WHITE_SIDE) * 4);
    penX_ = WHITE_SIDE + GAP;
    penY_ = 0;
    shelfHeight_ = WHITE_SIDE;
    ++generation_;
    texture_->Apply();
}

UiAtlas::Region* UiAtlas::Find(const Texture& picture) {
    return const_cast<Region*>(std::as_const(*this).Find(picture));
}

const UiAtlas::Region* UiAtlas::Find(const Texture& picture) const {
    for (const Region& r : regions_)
        if (r.id == picture.id()) return &r;
    return nullptr;
}

bool UiAtlas::Holds(const Texture& picture) const {
    const Region* region = Find(picture);
    return region && region->version == picture.version();
}

UiAtlas::Region* UiAtlas::Place(const Texture& picture) {
    const int w = picture.width() + 2 * BORDER, h = picture.height() + 2 * BORDER;
    if (w > SIDE || h > SIDE || picture.width() <= 0 || picture.height() <= 0) return nullptr;
    if (penX_ + w > SIDE) {
        penY_ += shelfHeight_ + GAP;
        penX_ = 0;
        shelfHeight_ = 0;
    }
    if (penY_ + h > SIDE) return nullptr;
    regions_.push_back({picture.id(), 0, penX_ + BORDER, penY_ + BORDER, picture.width(), picture.height()});
    penX_ += w + GAP;
    shelfHeight_ = std::max(shelfHeight_, h);
    return &regions_.back();
}

void UiAtlas::Copy(const Texture& picture, const Region& region) {
    const Bitmap& from = picture.bitmap();
    Bitmap& to = texture_->bitmap();
    // Rows from one above to one below the picture, each from one left to one right, clamped to its edges.
    for (int y = -BORDER; y < region.height + BORDER; ++y) {
        const int sy = std::clamp(y, 0, region.height - 1);
        uint8_t* out = to.Pixel(region.x - BORDER, region.y + y);
        for (int x = -BORDER; x < region.width + BORDER; ++x, out += 4) {
            const uint8_t* in = from.Pixel(std::clamp(x, 0, region.width - 1), sy);
            switch (from.channels) {
                case 1: out[0] = out[1] = out[2] = 0xff; out[3] = in[0]; break;
                case 3: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = 0xff; break;
                default: std::memcpy(out, in, 4); break;
            }
        }
    }
    texture_->Apply();
}

bool UiAtlas::Map(const Texture& picture, const UiRect& uv, UiRect& out, bool mayStartOver) {
    Spot spot;
    if (!Locate(picture, spot, mayStartOver)) return false;
    out = spot.Map(uv);
    return true;
}

UiRect UiAtlas::Spot::Map(const UiRect& uv) const {
    const float side = float(SIDE);
    return {(x + uv.x * width) / side, (y + uv.y * height) / side, uv.width * width / side, uv.height * height / side};
}

bool UiAtlas::Locate(const Texture& picture, Spot& spot, bool mayStartOver) {
    Region* region = Find(picture);
    if (!region) region = Place(picture);
    if (!region && mayStartOver && !regions_.empty()) {
        StartOver();
        region = Place(picture);
    }
    if (!region) return false;
    if (region->version != picture.version()) {
        Copy(picture, *region);
        region->version = picture.version();
    }
    spot.x = float(region->x);
    spot.y = float(region->y);
    spot.width = float(region->width);
    spot.height = float(region->height);
    return true;
}

}  // namespace prism
