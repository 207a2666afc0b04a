/*
 * Checks how a style goes from JSON to the screen. UiStyle::Parse turns text into named colours,
 * looks, panels and icons, Apply draws the plates into a SpriteRegistry and checks the icons
 * against it, and ButtonLook puts a look's colours on a live button. StyleJson supplies a complete
 * style whose parts can be replaced one at a time, so a broken case fails for one reason. The
 * style the game loads goes through the same Load and Apply steps.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/content_path.hpp"
#include "platform/ui/button_look.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "platform/ui/icon_shapes.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_style.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

// "a" is opaque red with its alpha left out, and "b" is half-transparent blue, so a test can tell
// from one channel which of the two a look took.
const std::string PALETTE = R"([{"name": "a", "color": [1, 0, 0]}, {"name": "b", "color": [0, 0, 1, 0.5]}])";

// A small style that holds everything a style must; cases break one part of it.
std::string StyleJson(const std::string& palette = PALETTE,
                      const std::string& radius = "10", const std::string& primaryFill = "a",
                      const std::string& icons = R"({"name": "home", "sprite": "IconHome"})") {
    // The outline width is fixed at 4 here, so a radius argument below 4 gives a style whose
    // outline is too wide for its corners.
    std::string s = R"({"palette": )" + palette + R"(, "cornerRadius": )" + radius +
                    R"(, "outlineWidth": 4, "text": {"outline": "b", "outlineWidth": 2}, "buttons": [)";
    // Each entry ends in a comma, and the last one is overwritten with the closing bracket after
    // the loop. That needs at least one required name; with none, the opening bracket would be
    // overwritten instead.
    for (const char* b : UiStyle::REQUIRED_BUTTONS)
        s += std::string(R"({"name": ")") + b + R"(", "normal": {"fill": ")" + primaryFill +
             R"(", "outline": "b", "text": "b"}, "pressed": {"fill": "b", "outline": "a", "text": "a"},)" +
             R"( "disabled": {"fill": "b", "outline": "b", "text": "b"}},)";
    s.back() = ']';
    s += R"(, "panels": [)";
    for (const char* p : UiStyle::REQUIRED_PANELS)
        s += std::string(R"({"name": ")") + p + R"(", "fill": "a", "outline": "b"},)";
    s.back() = ']';
    s += R"(, "icons": [)" + icons;
    // "home" is left to the icons argument. A caller that passes another name there, such as
    // "house", gets a style that lacks exactly that one required icon.
    for (const char* i : UiStyle::REQUIRED_ICONS)
        if (std::string(i) != "home") s += std::string(R"(, {"name": ")") + i + R"(", "sprite": "Circle"})";
    return s + "]}";
}

TEST(UiStyleFile, ReadsNamedColoursLooksPanelsAndIcons) {
    const UiStyle style = UiStyle::Parse(StyleJson(), "test.json");
    EXPECT_EQ(style.Palette("b").a, 0.5f);
    EXPECT_EQ(style.Button("primary").normal.fill.r, 1.0f) << "a look's colours are the palette's";
    // In StyleJson a pressed outline is "a", which is red, while the normal outline is "b"; a red
    // of 1 shows that the pressed look was read.
    EXPECT_EQ(style.Button("secondary").pressed.outline.r, 1.0f);
    EXPECT_EQ(style.Panel("modal").outline.b, 1.0f);
    EXPECT_EQ(style.Icon("home"), "IconHome");
    EXPECT_EQ(style.cornerRadius(), 10);
    EXPECT_EQ(style.textOutlineWidth(), 2);
    // Asking for a name the style does not hold throws rather than returning a default, so a
    // misspelt name in a screen shows at once.
    EXPECT_THROW(style.Palette("c"), std::out_of_range);
    EXPECT_THROW(style.Button("tertiary"), std::out_of_range);
    EXPECT_THROW(style.Icon("rocket"), std::out_of_range);
}

TEST(UiStyleFile, BrokenFilesAreRefusedWithTheFaultNamed) {
    struct Case {
        const char* what;
        std::string json;
        const char* message;  // a part of the error
    };
    // Each message is only a fragment, so the wording around it may change, but the faulty entry
    // must stay named. The last case has no buttons key at all and is reported through the first
    // required button it lacks.
    const Case cases[] = {
        {"not JSON", "{palette", "broken.json"},
        {"no palette", R"({"cornerRadius": 3})", "palette is missing"},
        {"a colour that is not a list", StyleJson(R"([{"name": "a", "color": "red"}])"), "palette[0].color"},
        {"a palette entry without a colour", StyleJson(R"([{"name": "a"}, {"name": "b", "color": [0, 0, 0]}])"),
         "palette \"a\" has no color"},
        {"a name twice", StyleJson(R"([{"name": "a", "color": [1, 0, 0]}, {"name": "b", "color": [0, 0, 1]},
                                      {"name": "a", "color": [0, 1, 0]}])"),
         "palette has \"a\" twice"},
        {"a look naming a colour the palette has not", StyleJson(PALETTE, "10", "gold"),
         "button \"primary\" normal names colour \"gold\""},
        {"a corner radius of the wrong kind", StyleJson(PALETTE, "\"round\""), "cornerRadius"},
        {"an outline wider than the corners", StyleJson(PALETTE, "2"), "outlineWidth is wider than cornerRadius"},
        {"a required icon missing", StyleJson(PALETTE, "10", "a", R"({"name": "house", "sprite": "IconHome"})"),
         "icons has no \"home\""},
        {"no buttons", R"({"palette": [{"name": "a", "color": [1, 0, 0]}], "cornerRadius": 4, "outlineWidth": 1,
                          "text": {"outline": "a", "outlineWidth": 1}})",
         "buttons has no \"primary\""},
    };
    for (const Case& c : cases) {
        try {
            UiStyle::Parse(c.json, "broken.json");
            // Reached only if Parse returned normally. ADD_FAILURE records the failure without
            // throwing, so the loop goes on to the remaining cases.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            // An exception not derived from runtime_error, such as the out_of_range of a failed
            // lookup, is not caught here and fails the test.
            const std::string message = e.what();
            EXPECT_NE(message.find("broken.json"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
    EXPECT_THROW(UiStyle::Load("ui/no_such_style.json"), std::runtime_error) << "a missing file";
}

TEST(UiStyleFile, ApplyDrawsTheStylesPlatesAndChecksItsIcons) {
    SpriteRegistry sprites;
    UiStyle::Parse(StyleJson(), "test.json").Apply(sprites);
    const Sprite* plate = sprites.Find(UiStyle::PLATE_SPRITE);
    const Sprite* outline = sprites.Find(UiStyle::OUTLINE_SPRITE);
    // Stops the test if either sprite was not registered, since both pointers are dereferenced
    // below.
    ASSERT_TRUE(plate && outline);
    EXPECT_EQ(plate->border, 10) << "corners of the style's radius, kept when stretched";
    const Bitmap& p = plate->texture->bitmap();
    const Bitmap& o = outline->texture->bitmap();
    // Index 3 of a pixel is its alpha. The corner texel lies outside the rounded shape, so it must
    // be fully clear.
    EXPECT_EQ(p.Pixel(0, 0)[3], 0) << "rounded corner";
    EXPECT_EQ(p.Pixel(p.width / 2, p.height / 2)[3], 255);
    EXPECT_EQ(o.Pixel(o.width / 2, o.height / 2)[3], 0) << "the outline is open in the middle";
    // Halfway along the side the corners play no part: with an outline 4 texels wide, rows 0 to 3
    // are solid, so row 2 is opaque and row 5 is already clear.
    EXPECT_EQ(o.Pixel(o.width / 2, 2)[3], 255) << "and 4 texels wide at its edge";
    EXPECT_EQ(o.Pixel(o.width / 2, 5)[3], 0);

    const UiStyle unknown =
        UiStyle::Parse(StyleJson(PALETTE, "10", "a", R"({"name": "home", "sprite": "Hut"})"), "test.json");
    // Parse accepts this style because it sees only the text; whether a sprite exists can be known
    // only once Apply has a registry to look in.
    EXPECT_THROW(unknown.Apply(sprites), std::runtime_error) << "an icon of a sprite nobody draws";
}

TEST(UiStyleFile, TheGamesStyleHoldsEverythingTheScreensUse) {
    const UiStyle style = UiStyle::Load(UiStyle::CONTENT_FILE);
    SpriteRegistry sprites;
    // Apply comes before the icon lookups below, so those also find sprites that Apply itself may
    // add to the registry.
    EXPECT_NO_THROW(style.Apply(sprites));
    for (const char* icon : UiStyle::REQUIRED_ICONS) EXPECT_NE(sprites.Find(style.Icon(icon)), nullptr) << icon;
    // A pressed button must look different from a resting one.
    for (const char* name : UiStyle::REQUIRED_BUTTONS) {
        const UiButtonStyle& b = style.Button(name);
        EXPECT_NE(b.normal.fill, b.pressed.fill) << name;
    }
}

// Every icon is a real picture of its own: opaque in places, clear in others, soft at the edges.
TEST(IconSprites, AreDistinctShapesWithSoftEdges) {
    SpriteRegistry sprites;
    // Holds the alpha channel of each icon seen so far, one byte per pixel, as a fingerprint to
    // compare later icons with.
    std::set<std::string> seen;
    for (const IconShape& icon : ICON_SHAPES) {
        const Sprite* s = sprites.Find(icon.sprite);
        ASSERT_NE(s, nullptr) << icon.sprite;
        const Bitmap& b = s->texture->bitmap();
        int solid = 0, soft = 0;
        std::string alpha;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const uint8_t a = b.Pixel(x, y)[3];
                alpha.push_back(char(a));
                // The comparisons add 0 or 1, so each pixel counts as solid, soft or, when its
                // alpha is 0, neither.
                solid += a == 255;
                soft += a > 0 && a < 255;
            }
        const int area = b.width * b.height;
        // The bounds use integer division: a 64 by 64 icon has 4096 pixels, so it needs more than
        // 409 solid ones and fewer than 2867.
        EXPECT_GT(solid, area / 10) << icon.sprite << " covers a readable part of its square";
        EXPECT_LT(solid, area * 7 / 10) << icon.sprite << " is a shape, not a block";
        EXPECT_GT(soft, 0) << icon.sprite << " is anti-aliased";
        // insert reports false when the same bytes are already in the set. Only alpha is compared,
        // so two icons that differ in colour alone would count as the same.
        EXPECT_TRUE(seen.insert(alpha).second) << icon.sprite << " looks like another icon";
    }
}

// Sets up a button with an image, a label and a ButtonLook. The looks are listed as normal,
// pressed and disabled; in each, the first colour goes to the image and the third to the label.
// The colours differ enough that a single channel identifies the state.
class ButtonLooks : public UITest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("UI");
        button = &MakeButton("Play", canvas->gameObject(), {100, 100}, {200, 80});
        label = &MakeRect("Label", button->gameObject(), {0, 0}, {200, 80}).gameObject().AddComponent<Text>();
        label->SetText("Play");
        look = &button->gameObject().AddComponent<ButtonLook>();
        look->looks = {{{1, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}},
                       {{0, 1, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}},
                       {{0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, {0.2f, 0.2f, 0.2f, 1}}};
        look->fill = button->gameObject().GetComponent<Image>();
        look->label = label;
    }
    Color Fill() { return button->gameObject().GetComponent<Image>()->color; }
    // Run after each change of state and before the colours are read, so that the look has had a
    // chance to update them.
    void Frame() { engine.Frame(1.0f / 60); }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    ButtonLook* look = nullptr;
};

TEST_F(ButtonLooks, FollowThePressAndInteractableStates) {
    Frame();
    EXPECT_EQ(Fill().r, 1) << "normal";
    EXPECT_EQ(label->color.b, 1);
    events().PointerDown(0, {150, 140});
    Frame();
    EXPECT_EQ(look->state(), ButtonLook::State::Pressed);
    EXPECT_EQ(Fill().g, 1) << "pressed while held";
    // The blue channel is 1 in both the normal white and the pressed blue, so only the missing red
    // proves that the label changed.
    EXPECT_EQ(label->color.r, 0);
    events().PointerUp(0, {150, 140});
    Frame();
    EXPECT_EQ(Fill().r, 1) << "normal again once let go";
    button->interactable = false;
    Frame();
    EXPECT_EQ(Fill().a, 0.5f) << "disabled";
    EXPECT_EQ(label->color.r, 0.2f);

    // The look replaces the canvas's darkening, and a label's own fade stays.
    label->color.a = 0.25f;
    button->interactable = true;
    Frame();
    EXPECT_EQ(label->color.a, 0.25f);
    CanvasDrawSource source;
    UiDrawList list;
    source.FillDrawList(list, 1280, 720);
    // Guards the indexing below; the first command is the button's own image, as the canvas draws
    // nothing before it.
    ASSERT_FALSE(list.commands().empty());
    EXPECT_EQ(list.commands()[0].color.r, 1);
    EXPECT_EQ(list.commands()[0].color.g, 0) << "drawn in the look's own colour";
}

}  // namespace
}  // namespace prism
