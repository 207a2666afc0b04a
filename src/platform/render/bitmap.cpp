/*
 * Checks an image's size and channel count before allocating its pixels; a width or height of zero
 * is accepted and gives an empty buffer.
 */
#include "platform/render/bitmap.hpp"

#include <stdexcept>
#include <string>

namespace prism {

Bitmap::Bitmap(int imageWidth, int imageHeight, int imageChannels)
    : width(imageWidth), height(imageHeight), channels(imageChannels) {
    if (imageWidth < 0 || imageHeight < 0)
        throw std::invalid_argument("image size " + std::to_string(imageWidth) + "x" + std::to_string(imageHeight) +
                                    " is negative");
    if (imageChannels != 1 && imageChannels != 3 && imageChannels != 4)
        throw std::invalid_argument("image channel count " + std::to_string(imageChannels) + " is not 1, 3 or 4");
    // Widened before multiplying, because int would overflow on a large image: 40000 x 40000 x 4
    // is 6.4 billion.
    pixels.assign(std::size_t(imageWidth) * std::size_t(imageHeight) * std::size_t(imageChannels), 0);
}

}  // namespace prism
