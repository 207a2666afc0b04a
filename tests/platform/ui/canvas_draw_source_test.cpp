/*
 * Checks how a tree of UI objects becomes a flat list of draw commands. The fixture's tests build
 * images, texts, buttons or masks on one canvas, call Draw() to refill the list, and compare
 * rectangles, colours and clips with values worked out by hand. UI positions grow upwards from the
 * bottom-left while commands count down from the top-left, so an object's expected y is H minus
 * its top edge. Commands come in drawing order, which is why the tests address them by index. The
 * last test needs no canvas and examines the built-in sprite bitmaps and the registry's checks on
 * names and borders.
 */
#include <string>
#include <vector>

#include "platform/render/font.hpp"
#include "platform/render/ui_draw_list.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

constexpr int W = 1280, H = 720;

void ExpectUiRect(const UiRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3) << what << " x";
    EXPECT_NEAR(r.y, y, 1e-3) << what << " y";
    EXPECT_NEAR(r.width, w, 1e-3) << what << " width";
    EXPECT_NEAR(r.height, h, 1e-3) << what << " height";
}

void ExpectTint(Color c, Color expected, const char* what) {
    EXPECT_NEAR(c.r, expected.r, 1e-4) << what;
    EXPECT_NEAR(c.g, expected.g, 1e-4) << what;
    EXPECT_NEAR(c.b, expected.b, 1e-4) << what;
    EXPECT_NEAR(c.a, expected.a, 1e-4) << what;
}

class CanvasDrawing : public UITest {
protected:
    void SetUp() override { canvas = &MakeCanvas("UI"); }
    // Clearing first leaves just this pass's commands in the list, so sizes and indices start from
    // zero again. The result is a view of the list, not a copy, so fetch the commands again after
    // another Draw().
    std::span<const UiDrawCommand> Draw() {
        list.Clear();
        source.FillDrawList(list, W, H);
        return list.commands();
    }
    // Without a parent the text goes directly on the canvas. The font size of 32 has to match the
    // default of Width(), since expected positions are computed from those measurements.
    Text& MakeText(const char* name, Vec2 pos, Vec2 size, std::string_view content, TextAnchor alignment,
                   GameObject* parent = nullptr) {
        Text& text = MakeRect(name, parent ? *parent : canvas->gameObject(), pos, size).gameObject().AddComponent<Text>();
        text.fontSize = 32;
        text.alignment = alignment;
        text.SetText(content);
        return text;
    }
    static float Width(std::string_view s, float px = 32) { return Font::Default().MeasureText(s, px).x; }

    Canvas* canvas = nullptr;
    CanvasDrawSource source;
    UiDrawList list;
};

TEST_F(CanvasDrawing, ImagesFlipToTopLeftInTreeOrderAndScaleWithTheCanvas) {
    Image& back = MakeImage("Back", canvas->gameObject(), {100, 50}, {200, 80});
    back.color = {1, 0, 0, 1};
    Image& front = MakeImage("Front", back.gameObject(), {10, 10}, {20, 20});
    front.color = {0, 1, 0, 0.5f};
    MakeImage("Catcher", canvas->gameObject(), {0, 0}, {W, H}).color = Color::clear();

    const auto& commands = Draw();
    ASSERT_EQ(commands.size(), 2u) << "the fully transparent catcher is not drawn";
    EXPECT_EQ(commands[0].kind, UiDrawCommand::Kind::Quad);
    // The image spans y 50 to 130 from the bottom, so its top edge lies at 720 - 130 = 590 from
    // the top.
    ExpectUiRect(commands[0].rect, 100, H - 130, 200, 80, "back");
    ExpectTint(commands[0].color, back.color, "back colour");
    // Positions add up through the parent: x is 100 + 10 = 110, and the top edge is 50 + 10 + 20 =
    // 80 above the bottom.
    ExpectUiRect(commands[1].rect, 110, H - 80, 20, 20, "front, over the back");
    ExpectTint(commands[1].color, front.color, "front colour");

    // A canvas made for 2560x1440 on this screen: half a pixel per unit.
    canvas->gameObject().GetComponent<CanvasScaler>()->referenceResolution = {2 * W, 2 * H};
    Draw();
    // At scale 0.5 the top edge of 130 units lands 65 pixels above the bottom, and 200 by 80 units
    // become 100 by 40 pixels.
    ExpectUiRect(list.commands()[0].rect, 50, H - 65, 100, 40, "back at half scale");
}

TEST_F(CanvasDrawing, SpritesFillsAndUnknownNames) {
    Image& dot = MakeImage("Dot", canvas->gameObject(), {0, 0}, {64, 64});
    dot.sprite = SpriteRegistry::CIRCLE;
    Image& bar = MakeImage("Bar", canvas->gameObject(), {0, 100}, {400, 20});
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0.25f);
    Image& odd = MakeImage("Odd", canvas->gameObject(), {0, 200}, {10, 10});
    odd.sprite = "NoSuchSprite";

    Draw();
    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, UiDrawCommand::Kind::Image);
    EXPECT_EQ(c[0].texture, SpriteRegistry::Shared().Find(SpriteRegistry::CIRCLE)->texture);
    // A fill of 0.25 cuts the width from 400 to 100 and leaves x and the height alone.
    ExpectUiRect(c[1].rect, 0, H - 120, 100, 20, "a quarter of the bar, from the left");
    EXPECT_EQ(c[2].kind, UiDrawCommand::Kind::Quad) << "unknown sprites draw as plain rectangles";
    // The second pass meets the unknown name again; the count below stays at 1 only if the warning
    // is not repeated for every frame.
    Draw();
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << "and are reported once";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "NoSuchSprite"));

    // A filled sprite shows the left part of the picture too.
    dot.type = Image::Type::Filled;
    dot.SetFillAmount(0.5f);
    Draw();
    // The texture window has to shrink along with the rectangle; otherwise the whole circle would
    // be squeezed into the left half.
    ExpectUiRect(list.commands()[0].uv, 0, 0, 0.5f, 1, "half the circle's texture");
}

TEST_F(CanvasDrawing, RoundedRectanglesKeepTheirCornersWhenStretched) {
    Image& panel = MakeImage("Panel", canvas->gameObject(), {100, 100}, {300, 100});
    panel.sprite = SpriteRegistry::ROUNDED_RECT;
    const float border = SpriteRegistry::Shared().Find(SpriteRegistry::ROUNDED_RECT)->border;
    Draw();
    const auto& c = list.commands();
    // Nine slices, listed row by row from the top-left: index 0 is the first corner, 4 the middle
    // and 8 the last corner.
    ASSERT_EQ(c.size(), 9u);
    ExpectUiRect(c[0].rect, 100, H - 200, border, border, "top-left corner at one texel per unit");
    ExpectUiRect(c[4].rect, 100 + border, H - 200 + border, 300 - 2 * border, 100 - 2 * border, "stretched middle");
    ExpectUiRect(c[8].rect, 400 - border, H - 100 - border, border, border, "bottom-right corner");
    // Texture coordinates run from 0 to 1, so the border in texels is divided by the texture's
    // side of 64.
    const float u = border / 64;
    ExpectUiRect(c[4].uv, u, u, 1 - 2 * u, 1 - 2 * u, "middle of the texture");

    // Too small for two whole corners: they share the space.
    panel.rectTransform()->SetSizeDelta({20, 10});
    Draw();
    ASSERT_EQ(list.commands().size(), 6u) << "no middle row left";
    ExpectUiRect(list.commands()[0].rect, 100, H - 110, 5, 5, "corners of half the shorter side");
}

TEST_F(CanvasDrawing, TextRunsKeepTheirColoursAndAlign) {
    struct Case {
        TextAnchor alignment;
        float expectedX;  // of the first run, from the rectangle's left
        float expectedY;  // of the first line box, from the rectangle's top
    };
    const float lineHeight = Font::Default().LineHeight(32);
    // The runs are measured separately and added, because the line is drawn as two commands and
    // the tags themselves take no space.
    const float lineWidth = Width("Score: ") + Width("12");
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, (500 - lineWidth) / 2, (200 - lineHeight) / 2},
        {TextAnchor::LowerRight, 500 - lineWidth, 200 - lineHeight},
    };
    for (const Case& k : cases) {
        Text& text = MakeText("Label", {100, 300}, {500, 200}, "Score: <color=#FF0000>12</color>", k.alignment);
        text.color = {1, 1, 1, 0.5f};
        Draw();
        const auto& c = list.commands();
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(list.TextOf(c[0]), "Score: ");
        EXPECT_EQ(list.TextOf(c[1]), "12");
        EXPECT_EQ(c[0].kind, UiDrawCommand::Kind::Text);
        EXPECT_FLOAT_EQ(c[0].fontSize, 32);
        ExpectTint(c[0].color, {1, 1, 1, 0.5f}, "plain run");
        // The tag replaces red, green and blue only; the alpha of 0.5 comes from the text's own
        // colour, so fading a label fades its marked-up parts too.
        ExpectTint(c[1].color, {1, 0, 0, 0.5f}, "marked-up run keeps the text's alpha");
        // The label's rectangle reaches from 300 to 500 above the bottom, so its top is 220 pixels
        // down the screen.
        const float top = H - 500;
        // Text starts on whole pixels, hence the rounding of the expected position before
        // comparing.
        EXPECT_NEAR(c[0].rect.x, std::round(100 + k.expectedX), 0.5f) << int(k.alignment);
        EXPECT_NEAR(c[0].rect.y, std::round(top + k.expectedY), 0.5f) << int(k.alignment);
        EXPECT_NEAR(c[1].rect.x, c[0].rect.x + Width("Score: "), 1) << "the second run follows the first";
        // The label must be gone before the next case, or its two commands would be counted along
        // with the new ones.
        DestroyImmediate(text.gameObject());
    }
}

TEST_F(CanvasDrawing, LinesBoldRunsAndEmptyTexts) {
    // An empty text adds no command, so the commands below all belong to the second label.
    MakeText("Empty", {0, 0}, {100, 100}, "", TextAnchor::UpperLeft);
    MakeText("Lines", {0, 300}, {400, 200}, "Go\n<b>far</b>", TextAnchor::UpperCenter);
    Draw();
    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 3u) << "one line, then the bold run twice";
    EXPECT_EQ(list.TextOf(c[0]), "Go");
    EXPECT_EQ(list.TextOf(c[1]), "far");
    EXPECT_NEAR(c[0].rect.x, std::round((400 - Width("Go")) / 2), 0.5f);
    EXPECT_NEAR(c[1].rect.x, std::round((400 - Width("far")) / 2), 0.5f) << "each line centred by itself";
    // The tolerance of one pixel leaves room for each line's position being rounded separately.
    EXPECT_NEAR(c[1].rect.y - c[0].rect.y, Font::Default().LineHeight(32), 1);
    EXPECT_EQ(list.TextOf(c[2]), "far");
    EXPECT_GE(c[2].rect.x - c[1].rect.x, 1) << "bold: a second pass a pixel to the right";
    EXPECT_EQ(c[2].rect.y, c[1].rect.y);
}

TEST_F(CanvasDrawing, PressedAndDisabledButtonsLookSo) {
    // The button's state multiplies the colour of its Image rather than replacing it, which is why
    // the image starts from a colour other than white. When pressed, the factor is 0.78: red goes
    // from 0.5 to 0.39, green and blue from 1 to 0.78.
    Button& button = MakeButton("Play", canvas->gameObject(), {100, 100}, {200, 80});
    button.gameObject().GetComponent<Image>()->color = {0.5f, 1, 1, 1};
    MakeText("Label", {0, 0}, {200, 80}, "Play", TextAnchor::MiddleCenter, &button.gameObject());

    Draw();
    ExpectTint(list.commands()[0].color, {0.5f, 1, 1, 1}, "normal");
    events().PointerDown(0, {150, 140});
    Draw();
    ExpectTint(list.commands()[0].color, {0.39f, 0.78f, 0.78f, 1}, "pressed");
    ExpectTint(list.commands()[1].color, Color::white(), "the label is a graphic of its own");
    // The press ends before interactable is cleared, so the next colour shows the non-interactable
    // state alone: the same 0.78 on the colours, plus half the alpha.
    events().PointerUp(0, {150, 140});
    button.interactable = false;
    Draw();
    ExpectTint(list.commands()[0].color, {0.39f, 0.78f, 0.78f, 0.5f}, "not interactable");
    // interactable is still false here, so getting the original colour back shows that a disabled
    // component applies no tint whatever its other settings.
    button.SetEnabled(false);
    Draw();
    ExpectTint(list.commands()[0].color, {0.5f, 1, 1, 1}, "a disabled button component is a plain image");
}

TEST_F(CanvasDrawing, MasksClipTheirChildrenInTopLeftPixels) {
    // The view has a mask but no graphic, so it adds a clip and no command. The row is taller than
    // the view, running from 50 to 350 on screen against the mask's 100 to 200.
    RectTransform& view = MakeRect("View", canvas->gameObject(), {100, 100}, {200, 100});
    view.gameObject().AddComponent<RectMask>();
    MakeImage("Row", view.gameObject(), {0, -50}, {200, 300});
    MakeImage("Outside", canvas->gameObject(), {0, 0}, {10, 10});
    Draw();
    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 2u);
    // clip is an index into list.clips(), and -1 marks a command that no mask limits.
    ASSERT_EQ(c[0].clip, 0);
    ExpectUiRect(list.clips()[0], 100, H - 200, 200, 100, "the mask's rectangle");
    EXPECT_EQ(c[1].clip, -1);
}

TEST(SpriteRegistryShapes, BuiltInsAreWhiteWithSoftEdgesAndNamesAreChecked) {
    SpriteRegistry sprites;
    struct Case {
        const char* name;
        int softRow;  // a row crossing a curved or slanted edge
    };
    for (const Case& k : {Case{SpriteRegistry::ROUNDED_RECT, 2}, Case{SpriteRegistry::CIRCLE, 35},
                          Case{SpriteRegistry::DIAMOND, 40}, Case{SpriteRegistry::STAR, 30},
                          Case{SpriteRegistry::LOCK, 12}, Case{SpriteRegistry::TRIANGLE, 30},
                          Case{SpriteRegistry::SQUARE, 32}}) {
        const Sprite* s = sprites.Find(k.name);
        ASSERT_NE(s, nullptr) << k.name;
        const Bitmap& b = s->texture->bitmap();
        ASSERT_EQ(b.channels, 4);
        // Even the square leaves its corner texel transparent, so this check holds for every shape
        // in the table.
        EXPECT_EQ(b.Pixel(0, 0)[3], 0) << k.name << " corner";
        EXPECT_EQ(b.Pixel(b.width / 2, b.height / 2)[3], 255) << k.name << " centre";
        EXPECT_GT(b.Pixel(b.width / 2, b.height / 2)[0], 150) << k.name << " is light, so colours tint it";
        bool soft = false;
        for (int x = 0; x < b.width; ++x) {
            const int a = b.Pixel(x, k.softRow)[3];
            // An alpha strictly between 0 and 255 means a partly covered texel; one in the row is
            // enough.
            soft = soft || (a > 0 && a < 255);
        }
        EXPECT_TRUE(soft) << k.name << " has anti-aliased edges";
    }
    EXPECT_EQ(sprites.Find("Nothing"), nullptr);

    // The outline is a frame: open in the middle, solid along its edges, and
    // nine-sliced like the rectangle so its width holds at any size.
    const Sprite* frame = sprites.Find(SpriteRegistry::ROUNDED_FRAME);
    ASSERT_NE(frame, nullptr);
    const Bitmap& f = frame->texture->bitmap();
    EXPECT_EQ(f.Pixel(f.width / 2, f.height / 2)[3], 0) << "the frame is open in the middle";
    EXPECT_EQ(f.Pixel(f.width / 2, 2)[3], 255) << "its top edge";
    EXPECT_EQ(f.Pixel(2, f.height / 2)[3], 255) << "its left edge";
    EXPECT_EQ(frame->border, sprites.Find(SpriteRegistry::ROUNDED_RECT)->border);
    const Bitmap& lock = sprites.Find(SpriteRegistry::LOCK)->texture->bitmap();
    EXPECT_EQ(lock.Pixel(lock.width / 2, 40)[3], 0) << "the padlock's keyhole";

    auto picture = std::make_shared<const Texture>(Bitmap(8, 4, 4));
    sprites.Register("AdPicture", picture);
    // Comparing shared pointers shows that the registry keeps the very texture it was given, not a
    // copy of it.
    EXPECT_EQ(sprites.Find("AdPicture")->texture, picture);
    EXPECT_THROW(sprites.Register("", picture), std::invalid_argument);
    EXPECT_THROW(sprites.Register("Null", nullptr), std::invalid_argument);
    // Opposite borders may not overlap: 3 + 3 = 6 fits the side of 8 texels but not the side of 4.
    EXPECT_THROW(sprites.Register("Fat", picture, 3), std::invalid_argument) << "two borders of 3 exceed 4 texels";
}

}  // namespace
}  // namespace prism
