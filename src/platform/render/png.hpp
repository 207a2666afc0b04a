#pragma once
// PNG encoding and decoding of images.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/bitmap.hpp"

namespace prism {

class Png {
public:
    // Throws std::invalid_argument for an empty or inconsistent image.
    static std::vector<uint8_t> Encode(const Bitmap& image);
    // `channels` 0 keeps the file's own; 1, 3 or 4 converts. Throws
    // std::runtime_error naming the reason when the bytes are not a readable PNG.
    static Bitmap Decode(std::span<const uint8_t> bytes, int channels = 0);
    // Encodes and writes the file; throws std::runtime_error when it cannot be written.
    static void WriteFile(const Bitmap& image, const std::string& path);
};

}  // namespace prism
