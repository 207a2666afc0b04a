#pragma once
// An 8-bit image in memory: rows from the top, each pixel `channels` bytes
// (1 grey/alpha, 3 RGB, 4 RGBA).
#include <cstdint>
#include <vector>

namespace prism {

struct Bitmap {
    Bitmap() = default;
    // Zero-filled; throws std::invalid_argument for negative sizes or an unsupported channel count.
    Bitmap(int imageWidth, int imageHeight, int imageChannels);

    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<uint8_t> pixels;

    uint8_t* Pixel(int x, int y) {
        return pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels);
    }
    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(channels);
    }
};

}  // namespace prism
