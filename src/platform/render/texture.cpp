/*
 * Numbers each texture and rejects images whose pixel data does not fit their size.
 */
#include "platform/render/texture.hpp"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace prism {
namespace {
// Atomic, so textures created on different threads get different ids.
std::atomic<uint64_t> g_nextTextureId{1};
}  // namespace

Texture::Texture(int width, int height, int channels) : Texture(Bitmap(width, height, channels)) {}

Texture::Texture(Bitmap image) : image_(std::move(image)), id_(g_nextTextureId++) {
    const int c = image_.channels;
    // Sizes are widened before multiplying, so large ones do not overflow int.
    if ((c != 1 && c != 3 && c != 4) || image_.width <= 0 || image_.height <= 0 ||
        image_.pixels.size() != std::size_t(image_.width) * std::size_t(image_.height) * std::size_t(c))
        throw std::invalid_argument("texture image is empty or its pixel data does not match its size");
}

}  // namespace prism
