#include "gl_fixture.hpp"
#include "platform/render/font.hpp"

namespace prism {
namespace {

constexpr int W = 200, H = 100;

struct Overlay : UiDrawSource {
    void FillDrawList(UiDrawList& list, int w, int h) override {
        list.AddQuad({10, 10, 50, 30}, Color(0, 1, 0));
        list.AddQuad({40, 10, 20, 30}, Color(1, 0, 0, 0.5f));
        list.AddText("Hi", {100, 20}, 32, Color::white());
        list.PushClip({0, 60, 30, 40});
        list.AddQuad({0, 60, 60, 40}, Color(0, 0, 1));
        list.PopClip();
        list.AddImage({140, 56, 40, 40}, image);
    }
    std::shared_ptr<Texture> image = [] {
        // Top left red, top right green, bottom left blue, bottom right white.
        auto t = std::make_shared<Texture>(2, 2, 3);
        const uint8_t pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
        std::copy(std::begin(pixels), std::end(pixels), t->bitmap().pixels.begin());
        t->Apply();
        return t;
    }();
};

class GlUiTest : public testing::Test, protected GlFixture {
protected:
    void SetUp() override {
        if (!Start(W, H)) GTEST_SKIP() << skipReason;
    }
    void TearDown() override { Finish("GlUiTest"); }
};

TEST_F(GlUiTest, QuadsTextClipsAndImagesLandOnTheirPixels) {
    Overlay overlay;
    renderer->AddUiSource(overlay);
    Bitmap frame = Frame();  // no camera: the UI over black

    ExpectColor(At(frame, 25, 25), Color(0, 1, 0), 0.02f, "green quad");
    ExpectColor(At(frame, 50, 25), Color(0.5f, 0.5f, 0), 0.03f, "half red over green");
    ExpectColor(At(frame, 5, 5), Color::black(), 0.02f, "outside");
    ExpectColor(At(frame, 15, 80), Color(0, 0, 1), 0.02f, "clipped quad inside its clip");
    ExpectColor(At(frame, 45, 80), Color::black(), 0.02f, "clipped quad beyond its clip");
    // Image rows and uvs start at the top left (sampled near the corners, where
    // filtering does not mix the texels).
    ExpectColor(At(frame, 143, 59), Color(1, 0, 0), 0.05f, "image top left");
    ExpectColor(At(frame, 176, 59), Color(0, 1, 0), 0.05f, "image top right");
    ExpectColor(At(frame, 143, 92), Color(0, 0, 1), 0.05f, "image bottom left");
    ExpectColor(At(frame, 176, 92), Color(1, 1, 1), 0.05f, "image bottom right");

    // The text's white pixels lie inside its measured box, and there are enough of them for two letters.
    const Vec2 size = Font::Default().MeasureText("Hi", 32);
    int inside = 0, outside = 0;
    for (int y = 0; y < 54; ++y)
        for (int x = 62; x < W; ++x) {
            const uint8_t* p = frame.Pixel(x, y);
            if (p[0] < 128 || p[1] < 128 || p[2] < 128) continue;
            bool inBox = x >= 100 && x <= 100 + size.x && y >= 20 && y <= 20 + size.y;
            ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // One atlas for quads, text and images: a call per change of clip.
    EXPECT_EQ(renderer->stats().drawCalls, 3) << "the plain quads and the text, the clipped quad, the image";
}

TEST_F(GlUiTest, TextureChangesShowAfterApply) {
    Overlay overlay;
    renderer->AddUiSource(overlay);
    ExpectColor(At(Frame(), 143, 59), Color(1, 0, 0), 0.05f, "before");
    uint8_t* p = overlay.image->bitmap().Pixel(0, 0);
    p[0] = 0, p[1] = 0, p[2] = 0;
    overlay.image->Apply();
    ExpectColor(At(Frame(), 143, 59), Color::black(), 0.05f, "after");
}

}  // namespace
}  // namespace prism
