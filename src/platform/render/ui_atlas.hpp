#pragma once
// One RGBA texture that the UI's pictures are copied into as they are first
// drawn (sprites, font atlases), with a block of white texels for plain
// quads, so that the UI's quads, images and text share one texture and a
// backend draws them in one call per clip rectangle.
//
// The atlas keeps no texels of its own: whole, it is 16 MB, and only the
// backend needs it whole. Each block of texels it copies in goes at once to
// its taker, the backend's texture (transparent black to begin with), and
// is not kept; without a taker the copies are made and dropped.
//
// Each picture keeps a border of its own edge texels around it, so a linear
// filter at its edge samples what clamping to the edge of its own texture
// would; single-channel pictures (font atlases, alpha masks) become white
// with that channel as alpha. A picture whose pixels change (Apply) is copied
// again; one too large to fit is not taken and is drawn with its own texture.
// When the atlas is full it starts over empty (`generation()` tells).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/texture.hpp"
#include "platform/render/ui_rect.hpp"

namespace prism {

class UiAtlas {
public:
    // Room for a screen's sprites and the font atlases of its text sizes
    // together (shelf packing wastes some).
    static constexpr int SIDE = 2048;
    static constexpr int CHANNELS = 4;
    // The edge texels repeated around each picture.
    static constexpr int BORDER = 1;

    UiAtlas();

    // Where plain quads sample: the middle of the white block.
    UiRect whiteUv() const;
    // Rises every time the atlas starts over; uvs handed out before are stale.
    uint64_t generation() const { return generation_; }

    // `uv` (0..1 in `picture`) as a rectangle in the atlas, copying the
    // picture in first if needed; when the atlas is too full for it, it
    // starts over if `mayStartOver`. False when the picture is not taken.
    bool Map(const Texture& picture, const UiRect& uv, UiRect& out, bool mayStartOver = true);

    // Where a picture sits in the atlas, to map many uvs of it (a text's glyphs).
    class Spot {
    public:
        UiRect Map(const UiRect& uv) const;

    private:
        friend class UiAtlas;
        float x = 0, y = 0, width = 0, height = 0;
    };
    // As Map, once for all the uvs of `picture`.
    bool Locate(const Texture& picture, Spot& spot, bool mayStartOver = true);
    // True when `picture` is in the atlas as it is now: mapping it copies nothing.
    bool Holds(const Texture& picture) const;

    // Gets `width` × `height` RGBA texels for x, y (from the top left), rows
    // from the top, tightly packed, valid during the call.
    using Taker = std::function<void(int x, int y, int width, int height, const uint8_t* texels)>;
    // Starts over, so that the taker gets every texel from the white block on.
    void SetTaker(Taker taker);

private:
    struct Region {
        uint64_t id = 0;
        uint64_t version = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    Region* Find(const Texture& picture);
    const Region* Find(const Texture& picture) const;
    Region* Place(const Texture& picture);
    void Copy(const Texture& picture, const Region& region);
    // Room for a block's texels, then handing them to the taker.
    uint8_t* BlockOf(int width, int height);
    void Hand(int x, int y, int width, int height);
    void StartOver();

    std::vector<Region> regions_;
    Taker taker_;
    std::vector<uint8_t> block_;
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace prism
