#include "platform/render/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/ui_atlas.hpp"
#include "platform/render/ui_mesh_builder.hpp"

namespace prism {
namespace {

TEST(UiDrawList, KeepsCommandsTextAndNestedClips) {
    UiDrawList list;
    list.AddQuad({0, 0, 100, 50}, Color(1, 0, 0));
    list.PushClip({10, 10, 100, 100});
    list.AddText("Score", {12, 14}, 18, Color::white());
    list.PushClip({50, 0, 200, 40});
    list.AddText("\xE2\x82\xAC 5", {60, 20}, 18, Color::white());
    list.PopClip();
    auto texture = std::make_shared<Texture>(2, 2, 4);
    list.AddImage({0, 0, 8, 8}, texture, Color(1, 1, 1, 0.5f), {0.5f, 0, 0.5f, 1});
    list.PopClip();

    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, UiDrawCommand::Kind::Quad);
    EXPECT_EQ(c[0].clip, -1);
    EXPECT_EQ(list.TextOf(c[1]), "Score");
    EXPECT_EQ(list.TextOf(c[2]), "\xE2\x82\xAC 5");
    EXPECT_EQ(c[2].fontSize, 18);
    EXPECT_EQ(list.clips()[std::size_t(c[1].clip)], (UiRect{10, 10, 100, 100}));
    EXPECT_EQ(list.clips()[std::size_t(c[2].clip)], (UiRect{50, 10, 60, 30})) << "nested clips intersect";
    EXPECT_EQ(c[3].clip, c[1].clip) << "popping returns to the enclosing clip";
    EXPECT_EQ(c[3].texture, texture);
    EXPECT_EQ(c[3].uv, (UiRect{0.5f, 0, 0.5f, 1}));

    EXPECT_THROW(list.PopClip(), std::logic_error);
    EXPECT_THROW(list.AddImage({}, nullptr), std::invalid_argument);
    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(list.clips().empty());
}

// A list refilled frame after frame reuses its commands' places; each frame
// must hold just what a fresh list would, and a picture no longer drawn is
// let go of by the next Clear.
TEST(UiDrawList, ARefilledListHoldsWhatAFreshOneHoldsAndLetsGoOfPictures) {
    auto a = std::make_shared<Texture>(2, 2, 4);
    auto b = std::make_shared<Texture>(2, 2, 4);
    enum What { QUAD, IMAGE_A, IMAGE_B, TEXT, CLIPPED_IMAGE_B };
    const std::vector<std::vector<What>> frames = {
        {IMAGE_A, QUAD, TEXT, IMAGE_B},
        {IMAGE_A, QUAD, TEXT, IMAGE_B},
        {QUAD, IMAGE_A, IMAGE_B},
        {TEXT, CLIPPED_IMAGE_B},
        {IMAGE_A, IMAGE_A, IMAGE_A, IMAGE_A, IMAGE_A},
        {QUAD},
    };
    auto fill = [&](UiDrawList& list, const std::vector<What>& frame) {
        float x = 0;
        for (What w : frame) {
            const UiRect at{x += 10, 0, 10, 10};
            switch (w) {
                case QUAD: list.AddQuad(at, Color(1, 0, 0)); break;
                case IMAGE_A: list.AddImage(at, a, Color(0, 1, 0), {0.5f, 0, 0.5f, 1}); break;
                case IMAGE_B: list.AddImage(at, b); break;
                case TEXT: list.AddText("hi", {at.x, at.y}, 20, Color::white()); break;
                case CLIPPED_IMAGE_B:
                    list.PushClip({0, 0, 5, 5});
                    list.AddImage(at, b);
                    list.PopClip();
                    break;
            }
        }
    };
    UiDrawList kept;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        kept.Clear();
        fill(kept, frames[f]);
        UiDrawList fresh;
        fill(fresh, frames[f]);
        ASSERT_EQ(kept.commands().size(), fresh.commands().size()) << "frame " << f;
        for (std::size_t i = 0; i < fresh.commands().size(); ++i) {
            const UiDrawCommand &k = kept.commands()[i], &n = fresh.commands()[i];
            EXPECT_TRUE(k.kind == n.kind && k.rect == n.rect && k.color == n.color && k.texture == n.texture &&
                        k.uv == n.uv && k.font == n.font && k.fontSize == n.fontSize && k.clip == n.clip &&
                        kept.TextOf(k) == fresh.TextOf(n))
                << "frame " << f << ", command " << i;
        }
    }
    std::weak_ptr<const Texture> gone = a;
    a.reset();
    kept.Clear();
    fill(kept, {QUAD, QUAD});
    kept.Clear();
    EXPECT_TRUE(gone.expired()) << "its places now hold quads or are past the list's end";
}

TEST(UiMeshBuilder, QuadsImagesAndTextShareTheAtlasAndBatchesBreakAtClipsAndLargePictures) {
    UiDrawList list;
    auto image = std::make_shared<Texture>(2, 2, 4);
    auto wide = std::make_shared<Texture>(UiAtlas::SIDE, 2, 4);  // no room for its border
    list.AddQuad({0, 0, 10, 10}, Color(1, 0, 0));
    list.AddQuad({10, 0, 10, 10}, Color(0, 1, 0));
    list.AddImage({0, 10, 10, 10}, image);
    list.AddImage({10, 10, 10, 10}, image);
    list.PushClip({0, 0, 5, 5});
    list.AddImage({0, 0, 4, 4}, image);  // new clip
    list.PopClip();
    list.AddText("ab", {0, 30}, 16, Color::white());  // back to the whole screen
    list.AddImage({0, 40, 10, 10}, wide);             // its own texture
    UiMeshBuilder builder;
    builder.Build(list);
    const auto& b = builder.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, nullptr) << "the atlas";
    EXPECT_EQ(b[0].vertexCount, 24u) << "two quads and two images";
    EXPECT_EQ(b[1].clip, 0);
    EXPECT_EQ(b[1].vertexCount, 6u);
    EXPECT_EQ(b[2].texture, nullptr);
    EXPECT_EQ(b[2].vertexCount, 12u) << "two glyphs";
    EXPECT_EQ(b[3].texture, wide);
    EXPECT_EQ(builder.vertices().size(), 48u);
    // Quads keep their corners and colour: the second quad's first corner.
    const UiVertex& v = builder.vertices()[6];
    EXPECT_EQ(v.x, 10);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.color, Color(0, 1, 0));
}

// What a backend's texture holds: the atlas's taker.
class AtlasMirror {
public:
    explicit AtlasMirror(UiAtlas& atlas) {
        atlas.SetTaker([this](int x, int y, int width, int height, const uint8_t* texels) {
            ++blocks;
            for (int row = 0; row < height; ++row)
                std::copy_n(texels + std::size_t(row) * std::size_t(width) * 4, std::size_t(width) * 4,
                            image_.Pixel(x, y + row));
        });
    }
    // The texel under `uv`.
    const uint8_t* Texel(float u, float v) const {
        return image_.Pixel(int(u * float(image_.width)), int(v * float(image_.height)));
    }
    int blocks = 0;

private:
    Bitmap image_{UiAtlas::SIDE, UiAtlas::SIDE, UiAtlas::CHANNELS};
};

TEST(UiAtlas, CopiesPicturesWithTheirEdgesRepeatedAndWhiteAlphaForMasks) {
    UiAtlas atlas;
    Texture colours(2, 1, 4);
    const uint8_t left[4] = {255, 0, 0, 255}, right[4] = {0, 0, 255, 128};
    std::copy(left, left + 4, colours.bitmap().Pixel(0, 0));
    std::copy(right, right + 4, colours.bitmap().Pixel(1, 0));
    Texture mask(1, 1, 1);
    mask.bitmap().Pixel(0, 0)[0] = 77;

    AtlasMirror mirror(atlas);
    auto texelAt = [&](float u, float v) { return mirror.Texel(u, v); };
    UiRect uv;
    ASSERT_TRUE(atlas.Map(colours, {0, 0, 1, 1}, uv));
    const float texel = 1.0f / UiAtlas::SIDE;
    EXPECT_NEAR(uv.width, 2 * texel, 1e-7f);
    EXPECT_NEAR(uv.height, texel, 1e-7f);
    const float u0 = uv.x + texel / 2, v0 = uv.y + texel / 2;
    EXPECT_TRUE(std::equal(left, left + 4, texelAt(u0, v0)));
    EXPECT_TRUE(std::equal(right, right + 4, texelAt(u0 + texel, v0)));
    EXPECT_TRUE(std::equal(left, left + 4, texelAt(u0 - texel, v0 - texel))) << "the corner repeated";
    EXPECT_TRUE(std::equal(right, right + 4, texelAt(u0 + 2 * texel, v0 + texel))) << "the edge repeated";

    ASSERT_TRUE(atlas.Map(mask, {0, 0, 1, 1}, uv));
    const uint8_t white77[4] = {255, 255, 255, 77};
    EXPECT_TRUE(std::equal(white77, white77 + 4, texelAt(uv.x + texel / 2, uv.y + texel / 2)));
    const UiRect white = atlas.whiteUv();
    const uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    EXPECT_TRUE(std::equal(opaqueWhite, opaqueWhite + 4, texelAt(white.x, white.y)));

    // New pixels are copied again once applied.
    mask.bitmap().Pixel(0, 0)[0] = 200;
    mask.Apply();
    ASSERT_TRUE(atlas.Map(mask, {0, 0, 1, 1}, uv));
    EXPECT_EQ(texelAt(uv.x + texel / 2, uv.y + texel / 2)[3], 200);
}

// The taker gets each copy once, and everything when it comes late; a
// picture given pixels of another size moves to a place of its size.
TEST(UiAtlas, TheTakerGetsEachCopyOnceAndAPictureResizedMoves) {
    UiAtlas atlas;
    Texture picture(8, 8, 4);
    std::fill(picture.bitmap().pixels.begin(), picture.bitmap().pixels.end(), uint8_t(7));
    UiRect before;
    ASSERT_TRUE(atlas.Map(picture, {0, 0, 1, 1}, before));

    AtlasMirror mirror(atlas);
    EXPECT_EQ(mirror.blocks, 1) << "a late taker starts the atlas over: the white block";
    UiRect uv;
    ASSERT_TRUE(atlas.Map(picture, {0, 0, 1, 1}, uv));
    ASSERT_TRUE(atlas.Map(picture, {0, 0, 1, 1}, uv));
    EXPECT_EQ(mirror.blocks, 2) << "copied again once, then held";
    const float texel = 1.0f / UiAtlas::SIDE;
    EXPECT_EQ(mirror.Texel(uv.x + texel / 2, uv.y + texel / 2)[0], 7);

    picture.bitmap() = Bitmap(3, 2, 4);
    std::fill(picture.bitmap().pixels.begin(), picture.bitmap().pixels.end(), uint8_t(99));
    picture.Apply();
    ASSERT_TRUE(atlas.Map(picture, {0, 0, 1, 1}, uv));
    EXPECT_NEAR(uv.width, 3 * texel, 1e-7f);
    EXPECT_NEAR(uv.height, 2 * texel, 1e-7f);
    EXPECT_EQ(mirror.Texel(uv.x + texel / 2, uv.y + texel / 2)[0], 99);
    EXPECT_EQ(mirror.Texel(uv.x + 2.5f * texel, uv.y + 1.5f * texel)[0], 99) << "its far corner";
}

// What one screen draws: a dozen sprites, the font atlases of several text
// sizes (one grown to 512 by a large title) fit the atlas together, so the
// whole UI stays one draw call.
TEST(UiMeshBuilder, AScreensSpritesAndFontAtlasesShareOneBatch) {
    UiDrawList list;
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 20; ++i) pictures.push_back(std::make_shared<Texture>(64, 64, 4));
    for (int i = 0; i < 4; ++i) pictures.push_back(std::make_shared<Texture>(256, 256, 1));
    pictures.push_back(std::make_shared<Texture>(512, 512, 1));
    for (const auto& p : pictures) list.AddImage({0, 0, 10, 10}, p);
    UiMeshBuilder builder;
    builder.Build(list);
    ASSERT_EQ(builder.batches().size(), 1u);
    EXPECT_EQ(builder.batches()[0].texture, nullptr) << "the atlas";
}

// Two pictures that do not fit together: the second makes the atlas start
// over, and the frame is filled again so the first is not drawn from a
// place that now holds the second.
TEST(UiMeshBuilder, AnAtlasThatStartsOverMidFrameLeavesNoStalePicture) {
    const int big = UiAtlas::SIDE * 2 / 3;
    auto first = std::make_shared<Texture>(big, big, 4);
    auto second = std::make_shared<Texture>(big, big, 4);
    UiDrawList list;
    list.AddImage({0, 0, 10, 10}, first);
    list.AddImage({10, 0, 10, 10}, second);
    UiMeshBuilder builder;
    builder.Build(list);
    const auto& b = builder.batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].texture, first) << "no room left for it: drawn on its own";
    EXPECT_EQ(b[1].texture, nullptr);
    EXPECT_EQ(builder.vertices()[0].u, 0) << "its own uvs";
}

// A builder used frame after frame keeps its texts' layouts; each frame it
// must draw the glyphs a fresh builder would, where a text moved or changed,
// and after the font placed new glyphs (growing its atlas) since.
TEST(UiMeshBuilder, TextsKeptFromTheLastFrameAreDrawnAsAFreshBuilderDrawsThem) {
    std::string many;
    for (char ch = '!'; ch <= '~'; ++ch) many += ch;
    struct Frame {
        const char* what;
        std::string text;
        Vec2 at;
        float size;
        std::string after;  // drawn after the kept text, at its size
        // The kept text's characters sample where the same ones of `after` do.
        bool sameAtlas;
    } frames[] = {
        {"first", "Score 12", {10, 20}, 40, "", false},
        {"the same again", "Score 12", {10, 20}, 40, "", false},
        {"moved", "Score 12", {11.5f, 20}, 40, "", false},
        {"another string", "Score 13", {11.5f, 20}, 40, "", false},
        {"another size", "Score 13", {11.5f, 20}, 41, "", false},
        {"new glyphs after it grow the font atlas", "Score 13", {11.5f, 20}, 41, many + many, false},
        {"the next frame", "Score 13", {11.5f, 20}, 41, many + many, true},
    };
    UiMeshBuilder kept;
    for (const Frame& f : frames) {
        UiDrawList list;
        list.AddText(f.text, f.at, f.size, Color::white());
        if (!f.after.empty()) list.AddText(f.after, {0, 100}, f.size, Color::white());
        UiMeshBuilder fresh;
        fresh.Build(list);
        kept.Build(list);
        ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << f.what;
        for (std::size_t i = 0; i < fresh.vertices().size(); ++i) {
            EXPECT_EQ(kept.vertices()[i].x, fresh.vertices()[i].x) << f.what << ", vertex " << i;
            EXPECT_EQ(kept.vertices()[i].y, fresh.vertices()[i].y) << f.what << ", vertex " << i;
        }
        if (!f.sameAtlas) continue;
        std::string visible;
        for (char ch : f.text)
            if (ch != ' ') visible += ch;
        const std::size_t afterFirst = 6 * visible.size();
        for (std::size_t k = 0; k < visible.size(); ++k) {
            const UiVertex& mine = kept.vertices()[6 * k];
            const UiVertex& same = kept.vertices()[afterFirst + 6 * std::size_t(visible[k] - '!')];
            EXPECT_EQ(mine.u, same.u) << f.what << ", '" << visible[k] << "'";
            EXPECT_EQ(mine.v, same.v) << f.what << ", '" << visible[k] << "'";
        }
    }
}

// A screen at rest gives the same list frame after frame, and the builder
// keeps its last triangles; whatever changes in between (a colour, a
// picture's pixels, which picture, a text) must come out as a fresh builder
// draws it, with the repainted picture's new pixels in the atlas.
TEST(UiMeshBuilder, AListLikeTheLastIsDrawnAsAFreshBuilderDrawsIt) {
    auto picture = std::make_shared<Texture>(2, 2, 4);
    auto other = std::make_shared<Texture>(2, 2, 4);
    struct Frame {
        const char* what;
        Color quad;
        const std::shared_ptr<Texture>* shown;
        bool repaint;  // the shown picture's pixels change before the frame
        const char* text;
    } frames[] = {
        {"first", Color(1, 0, 0), &picture, false, "Score 1"},
        {"the same again", Color(1, 0, 0), &picture, false, "Score 1"},
        {"another colour", Color(0, 1, 0), &picture, false, "Score 1"},
        {"the picture repainted", Color(0, 1, 0), &picture, true, "Score 1"},
        {"another picture", Color(0, 1, 0), &other, false, "Score 1"},
        {"another text", Color(0, 1, 0), &other, false, "Score 2"},
        {"the same again after all that", Color(0, 1, 0), &other, false, "Score 2"},
    };
    UiMeshBuilder kept;
    AtlasMirror mirror(kept.atlas());
    uint8_t paint = 10;
    for (const Frame& f : frames) {
        const std::shared_ptr<Texture>& shown = *f.shown;
        if (f.repaint) {
            std::fill_n(shown->bitmap().Pixel(0, 0), 2 * 2 * 4, paint);
            shown->Apply();
        }
        UiDrawList list;
        list.AddQuad({0, 0, 10, 10}, f.quad);
        list.AddImage({0, 10, 10, 10}, shown);
        list.AddText(f.text, {0, 30}, 16, Color::white());
        UiMeshBuilder fresh;
        fresh.Build(list);
        kept.Build(list);
        ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << f.what;
        for (std::size_t i = 0; i < fresh.vertices().size(); ++i) {
            const UiVertex &k = kept.vertices()[i], &n = fresh.vertices()[i];
            EXPECT_TRUE(k.x == n.x && k.y == n.y && k.color == n.color) << f.what << ", vertex " << i;
        }
        ASSERT_EQ(kept.batches().size(), fresh.batches().size()) << f.what;
        // The image's first corner samples the picture's pixels as they are now.
        const UiVertex& corner = kept.vertices()[6];
        EXPECT_EQ(mirror.Texel(corner.u, corner.v)[0], shown->bitmap().Pixel(0, 0)[0]) << f.what;
        paint = uint8_t(paint + 10);
    }
}

}  // namespace
}  // namespace prism
