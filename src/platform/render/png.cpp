/*
 * Converts between Bitmap and PNG bytes through the stb libraries, reporting failures as
 * exceptions. WriteFile encodes before it opens the file, so an image that cannot be encoded
 * leaves an existing file untouched.
 */
#include "platform/render/png.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace prism {

std::vector<uint8_t> Png::Encode(const Bitmap& image) {
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("cannot encode an empty image as PNG");
    // The encoder gets only a pointer and dimensions, so a short pixel buffer would be read past
    // its end.
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.channels))
        throw std::invalid_argument("image pixel data does not match its size");
    std::vector<uint8_t> out;
    // The encoder hands its output to this callback, possibly in pieces, so each call appends. It
    // captures nothing because stb takes a plain function pointer; the vector travels through the
    // context argument.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        auto* p = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    // The last argument is the row stride in bytes: rows are packed without padding, so 5 RGB
    // pixels take 15.
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Bitmap Png::Decode(std::span<const uint8_t> bytes, int channels) {
    if (channels != 0 && channels != 1 && channels != 3 && channels != 4)
        throw std::invalid_argument("PNG decoding to " + std::to_string(channels) + " channels is not supported");
    int w = 0, h = 0, fileChannels = 0;
    // The deleter returns stb's buffer through stbi_image_free on every exit, including when a
    // later step throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &fileChannels, channels), stbi_image_free);
    if (!data) throw std::runtime_error(std::string("PNG decoding failed: ") + stbi_failure_reason());
    // fileChannels reports what the file holds even when a conversion was requested, so it
    // describes the buffer only when channels is 0.
    int outChannels = channels ? channels : fileChannels;
    if (outChannels == 2) {
        // Grey with alpha has no Bitmap layout of its own; widen it to RGBA.
        data.reset(stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &fileChannels, 4));
        if (!data) throw std::runtime_error(std::string("PNG decoding failed: ") + stbi_failure_reason());
        outChannels = 4;
    }
    Bitmap image(w, h, outChannels);
    std::memcpy(image.pixels.data(), data.get(), image.pixels.size());
    return image;
}

void Png::WriteFile(const Bitmap& image, const std::string& path) {
    std::vector<uint8_t> bytes = Encode(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes buffered data, so a late write error shows in the stream state tested next.
    file.close();
    if (!file) throw std::runtime_error("writing " + path + " failed");
}

}  // namespace prism
