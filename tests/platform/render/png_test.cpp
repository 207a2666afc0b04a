/*
 * Tests PNG encoding and decoding on generated images: round trips for each channel count, a
 * written file read back by stb_image, channel conversion and error reports. Reading the file with
 * stb_image directly means a fault shared by Encode and Decode would not go unnoticed there.
 */
#include "platform/render/png.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace prism {
namespace {

Bitmap Pattern(int w, int h, int channels) {
    Bitmap image(w, h, channels);
    // Each axis and channel has its own step, so swapped axes or channels change the bytes. Pixel
    // (2, 3), channel 1 gives 62 + 51 + 101 = 214, and larger sums wrap at 256.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) image.Pixel(x, y)[c] = uint8_t((x * 31 + y * 17 + c * 101) & 0xFF);
    return image;
}

class PngRoundTrip : public testing::TestWithParam<int> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    Bitmap original = Pattern(37, 11, GetParam());
    std::vector<uint8_t> bytes = Png::Encode(original);
    // A PNG starts with an eight-byte signature whose second byte is 'P'.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    Bitmap back = Png::Decode(bytes);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 11);
    EXPECT_EQ(back.channels, GetParam());
    EXPECT_EQ(back.pixels, original.pixels);
}

INSTANTIATE_TEST_SUITE_P(Channels, PngRoundTrip, testing::Values(1, 3, 4));

TEST(Png, WrittenFileReadsBackWithStbImage) {
    const auto path = std::filesystem::path(testing::TempDir()) / "prism_png_test.png";
    Bitmap original = Pattern(20, 8, 3);
    Png::WriteFile(original, path.string());
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 8);
    EXPECT_TRUE(std::equal(original.pixels.begin(), original.pixels.end(), data));
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST(Png, ConvertsChannelsOnDecode) {
    Bitmap rgb = Pattern(4, 4, 3);
    Bitmap rgba = Png::Decode(Png::Encode(rgb), 4);
    ASSERT_EQ(rgba.channels, 4);
    EXPECT_EQ(rgba.Pixel(2, 3)[1], rgb.Pixel(2, 3)[1]);
    // The source has no alpha, so the added channel must come out opaque.
    EXPECT_EQ(rgba.Pixel(2, 3)[3], 255);
}

TEST(Png, FailuresAreReported) {
    const std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_THROW(Png::Decode(junk), std::runtime_error);
    EXPECT_THROW(Png::Encode(Bitmap()), std::invalid_argument);
    Bitmap broken(4, 4, 3);
    // A 4 by 4 image with 3 channels needs 48 bytes, so 5 no longer match its stated size.
    broken.pixels.resize(5);
    EXPECT_THROW(Png::Encode(broken), std::invalid_argument);
    EXPECT_THROW(Png::WriteFile(Pattern(2, 2, 3), "/nonexistent-dir/x.png"), std::runtime_error);
    EXPECT_THROW(Bitmap(2, 2, 2), std::invalid_argument);
}

}  // namespace
}  // namespace prism
