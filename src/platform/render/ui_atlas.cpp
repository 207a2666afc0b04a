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
// Room kept for the next block once one is handed over; a larger picture's
// is given back, so the game does not hold it for good.
constexpr std::size_t KEPT_BLOCK_BYTES = std::size_t(1) << 20;
}  // namespace

UiAtlas::UiAtlas() {
    regions_.reserve(REGION_CAPACITY);
    StartOver();
}

UiRect UiAtlas::whiteUv() const {
    constexpr float middle = float(WHITE_SIDE) / 2 / float(SIDE);
    return {middle, middle, 0, 0};
}

void UiAtlas::SetTaker(Taker taker) {
    taker_ = std::move(taker);
    StartOver();
}

void UiAtlas::StartOver() {
    // The pictures that were here leave their texels in the taker's texture
    // where no uv points, until new pictures cover them.
    regions_.clear();
    std::memset(BlockOf(WHITE_SIDE, WHITE_SIDE), 0xff, std::size_t(WHITE_SIDE) * WHITE_SIDE * CHANNELS);
    Hand(0, 0, WHITE_SIDE, WHITE_SIDE);
    penX_ = WHITE_SIDE + GAP;
    penY_ = 0;
    shelfHeight_ = WHITE_SIDE;
    ++generation_;
}

uint8_t* UiAtlas::BlockOf(int width, int height) {
    block_.resize(std::size_t(width) * std::size_t(height) * CHANNELS);
    return block_.data();
}

void UiAtlas::Hand(int x, int y, int width, int height) {
    if (taker_) taker_(x, y, width, height, block_.data());
    if (block_.capacity() > KEPT_BLOCK_BYTES) std::vector<uint8_t>().swap(block_);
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
    const int width = region.width + 2 * BORDER, height = region.height + 2 * BORDER;
    uint8_t* out = BlockOf(width, height);
    // Rows from one above to one below the picture, each from one left to one right, clamped to its edges.
    for (int y = -BORDER; y < region.height + BORDER; ++y) {
        const int sy = std::clamp(y, 0, region.height - 1);
        for (int x = -BORDER; x < region.width + BORDER; ++x, out += CHANNELS) {
            const uint8_t* in = from.Pixel(std::clamp(x, 0, region.width - 1), sy);
            switch (from.channels) {
                case 1: out[0] = out[1] = out[2] = 0xff; out[3] = in[0]; break;
                case 3: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = 0xff; break;
                default: std::memcpy(out, in, CHANNELS); break;
            }
        }
    }
    Hand(region.x - BORDER, region.y - BORDER, width, height);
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
    // A picture given pixels of another size needs another place; its old one stays unused until the atlas starts over.
    if (region && (region->width != picture.width() || region->height != picture.height())) {
        regions_.erase(regions_.begin() + (region - regions_.data()));
        region = nullptr;
    }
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
