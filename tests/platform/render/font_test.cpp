/*
 * Checks text measuring, the placing of glyph quads and the atlas texture that holds the glyph
 * pixels. Layout fills a vector of quads and returns the atlas their uvs refer to, so quads and
 * atlas have to be used as a pair. The atlas can grow when new characters are laid out, which
 * changes the uvs but must not change the pixels of earlier glyphs.
 */
#include "platform/render/font.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace prism {
namespace {

TEST(Font, MeasuresLinesAndCharacters) {
    const Font& font = Font::Default();
    const float lineHeight = font.LineHeight(20);
    // Loose bounds, 1 to 1.5 times the size, keep the test independent of the font's exact
    // metrics.
    EXPECT_GT(lineHeight, 20);
    EXPECT_LT(lineHeight, 30);
    EXPECT_NEAR(font.LineHeight(40), 2 * lineHeight, 1e-3) << "metrics scale with the size";

    Vec2 empty = font.MeasureText("", 20);
    EXPECT_EQ(empty.x, 0);
    EXPECT_NEAR(empty.y, lineHeight, 1e-3) << "an empty text is one empty line";
    Vec2 one = font.MeasureText("Distance", 20);
    Vec2 two = font.MeasureText("Distance\nDistance", 20);
    Vec2 longer = font.MeasureText("Distance 1234", 20);
    EXPECT_GT(one.x, 40);
    EXPECT_EQ(two.x, one.x) << "the widest line";
    EXPECT_NEAR(two.y, 2 * lineHeight, 1e-3);
    EXPECT_GT(longer.x, one.x);
    EXPECT_NEAR(font.MeasureText("Distance", 40).x, 2 * one.x, 0.01f);
    // Characters beyond ASCII have widths of their own.
    EXPECT_GT(font.MeasureText("\xC3\xA9\xD0\x96", 20).x, 10);
}

TEST(Font, LayoutPlacesGlyphsInsideTheMeasuredBox) {
    const Font& font = Font::Default();
    std::vector<Font::GlyphQuad> quads;
    const Vec2 origin{100, 50};
    const std::string text = "Hi there\nWorld";
    auto atlas = font.Layout(text, 24, origin, quads);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->channels(), 1);
    // "Hi there" gives quads 0 to 6 and "World" gives 7 to 11, so quads[7] below is the 'W'.
    EXPECT_EQ(quads.size(), 12u) << "one quad per visible character; spaces and line breaks have none";
    Vec2 size = font.MeasureText(text, 24);
    for (const auto& q : quads) {
        // Glyph shapes may reach slightly past their advance width, hence 2 pixels of slack at the
        // sides and none above or below.
        EXPECT_GE(q.rect.x, origin.x - 2);
        EXPECT_LE(q.rect.xMax(), origin.x + size.x + 2);
        EXPECT_GE(q.rect.y, origin.y);
        EXPECT_LE(q.rect.yMax(), origin.y + size.y);
        EXPECT_GE(q.uv.x, 0);
        EXPECT_LE(q.uv.xMax(), 1);
    }
    // The second line starts at the left again, one line lower.
    EXPECT_LT(quads[7].rect.x, quads[6].rect.x);
    EXPECT_GT(quads[7].rect.y, quads[0].rect.y + font.LineHeight(24) * 0.5f);
    // The atlas holds the glyph pixels.
    const Bitmap& pixels = atlas->bitmap();
    const auto& first = quads[0].uv;
    int lit = 0;
    for (int y = int(first.y * float(pixels.height)); y < int(first.yMax() * float(pixels.height)); ++y)
        for (int x = int(first.x * float(pixels.width)); x < int(first.xMax() * float(pixels.width)); ++x)
            lit += pixels.Pixel(x, y)[0] > 128;
    EXPECT_GT(lit, 10);
}

TEST(Font, ManyNewCharactersGrowTheAtlasWithoutMovingEarlierGlyphs) {
    const Font& font = Font::Default();
    std::vector<Font::GlyphQuad> quads;
    auto before = font.Layout("A", 64, {}, quads);
    // A copy, because the atlas bitmap may be changed or replaced as it grows.
    const Bitmap firstPixels = before->bitmap();
    std::string many;
    // These 64 code points all lie below 0x800, so two UTF-8 bytes hold each: 0x410 becomes 0xD0
    // 0x90.
    for (uint32_t cp = 0x410; cp < 0x450; ++cp) {  // Cyrillic capitals and small letters
        many += char(0xC0 | (cp >> 6));
        many += char(0x80 | (cp & 0x3F));
    }
    quads.clear();
    auto after = font.Layout(many, 64, {}, quads);
    EXPECT_EQ(quads.size(), 64u);
    EXPECT_GT(after->width(), before->width());
    quads.clear();
    auto again = font.Layout("A", 64, {}, quads);
    ASSERT_EQ(quads.size(), 1u);
    // The 'A' is already in the atlas, so laying it out again must not make another texture.
    EXPECT_EQ(again, after);
    // The 'A' keeps its pixel place, so its uvs scale with the atlas.
    const Bitmap& grown = again->bitmap();
    // Adding 0.5 rounds to the nearest pixel, as a uv times the width can fall just short of a
    // whole number and would be cut to the pixel before.
    int x = int(quads[0].uv.x * float(grown.width) + 0.5f), y = int(quads[0].uv.y * float(grown.height) + 0.5f);
    int w = int(quads[0].uv.width * float(grown.width) + 0.5f),
        h = int(quads[0].uv.height * float(grown.height) + 0.5f);
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) ASSERT_EQ(grown.Pixel(xx, yy)[0], firstPixels.Pixel(xx, yy)[0]);
}

TEST(Font, MissingFileIsAnError) {
    EXPECT_THROW(Font("/nonexistent/font.ttf"), std::runtime_error);
    EXPECT_THROW(Font("/etc/hostname"), std::runtime_error);
}

}  // namespace
}  // namespace prism
