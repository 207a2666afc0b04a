#pragma once
// An image that backends upload as a GL texture (UI images, font atlases).
// Change the pixels, then call Apply() so the next frame uploads them again.
#include <cstdint>

#include "platform/render/bitmap.hpp"

namespace prism {

class Texture {
public:
    // Zero-filled; 1 channel textures are drawn as alpha masks (text).
    Texture(int width, int height, int channels);
    explicit Texture(Bitmap image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    int channels() const { return image_.channels; }
    const Bitmap& bitmap() const { return image_; }
    Bitmap& bitmap() { return image_; }
    void Apply() { ++version_; }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    Bitmap image_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace prism
