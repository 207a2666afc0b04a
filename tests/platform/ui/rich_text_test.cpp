#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rich_text.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace prism {
namespace {

constexpr Color BASE{0.1f, 0.2f, 0.3f, 1};
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 128 / 255.0f, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color GOLD{0xDB / 255.0f, 0x90 / 255.0f, 0x19 / 255.0f, 1};

struct ExpectedRun {
    std::string text;
    Color color;
};

void ExpectColor(const Color& a, const Color& b, const std::string& where) {
    EXPECT_NEAR(a.r, b.r, 1e-5) << where;
    EXPECT_NEAR(a.g, b.g, 1e-5) << where;
    EXPECT_NEAR(a.b, b.b, 1e-5) << where;
    EXPECT_NEAR(a.a, b.a, 1e-5) << where;
}

TEST(RichText, ColouredRuns) {
    struct Case {
        std::string markup;
        std::vector<ExpectedRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", BASE}}},
        {"", {}},
        {"<color=red>R</color>B", {{"R", RED}, {"B", BASE}}},
        {"<color=#DB9019>Ann</color>\n120m", {{"Ann", GOLD}, {"\n120m", BASE}}},
        {"<COLOR=\"Red\">q</color>", {{"q", RED}}},
        {"<color=#f00>s</color><color=#0000FF80>h</color>", {{"s", RED}, {"h", {0, 0, 1, 128 / 255.0f}}}},
        // The rank line of the game-over screen.
        {"<color=white>5</color> <color=green> \u2193 2</color>", {{"5", WHITE}, {" ", BASE}, {" \u2193 2", GREEN}}},
        {"<color=red>a<color=blue>b</color>c</color>d", {{"a", RED}, {"b", BLUE}, {"c", RED}, {"d", BASE}}},
        // Left open: lasts to the end.
        {"x<color=green>go", {{"x", BASE}, {"go", GREEN}}},
        {"<color=red><color=blue>in</color>", {{"in", BLUE}}},
        // Not well-formed: shown as it is.
        {"<color=nope>x</color>", {{"<color=nope>x</color>", BASE}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", BASE}}},
        {"<color=#12345>x", {{"<color=#12345>x", BASE}}},
        {"<color=red", {{"<color=red", BASE}}},
        {"</color>x", {{"</color>x", BASE}}},
        {"a < b > c", {{"a < b > c", BASE}}},
        {"<color=>x", {{"<color=>x", BASE}}},
        {"<color=red></color>", {}},
        {"<<color=red>x", {{"<", BASE}, {"x", RED}}},
        // The longest tags there are.
        {"<color=\"lightblue\">x<color=\"#0000FF80\">y", {{"x", {0xad / 255.0f, 0xd8 / 255.0f, 0xe6 / 255.0f, 1}},
                                                          {"y", {0, 0, 1, 128 / 255.0f}}}},
    };
    std::vector<TextRun> runs;
    for (const auto& c : cases) {
        RichText::Parse(c.markup, BASE, runs);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
            ExpectColor(runs[i].color, c.runs[i].color, c.markup + " run " + std::to_string(i));
        }
    }
}

TEST(RichText, BoldItalicAndAlpha) {
    std::vector<TextRun> runs;
    RichText::Parse("<b>B<i>BI</b>I</i><i>", {1, 1, 1, 0.5f}, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold && !runs[0].italic);
    EXPECT_TRUE(runs[1].bold && runs[1].italic);
    EXPECT_TRUE(!runs[2].bold && runs[2].italic);

    // A marked-up colour fades with the text.
    RichText::Parse("<color=#FF000080>x</color>", {1, 1, 1, 0.5f}, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.a, 0.5f * 128 / 255.0f, 1e-5);
}

TEST(RichText, DeepNestingNeverFails) {
    std::string markup;
    for (int i = 0; i < 100; ++i) markup += "<color=red>";
    markup += "deep";
    for (int i = 0; i < 150; ++i) markup += "</color>";
    std::vector<TextRun> runs;
    RichText::Parse(markup, BASE, runs);
    std::string shown;
    for (const auto& r : runs) shown += r.text;
    // Tags past the depth limit and unmatched closings are shown, the word is kept.
    EXPECT_NE(shown.find("deep"), std::string::npos);
    EXPECT_EQ(shown.find("<color=red>deep"), shown.find("deep") - 11);
}

// Texts from outside (player names) are escaped, so no markup in them can
// recolour a row or close the row's own tags.
TEST(RichText, AnEscapedTextShowsAsItIs) {
    const std::string names[] = {
        "Ann",
        "",
        "<color=red>Eve</color>",
        "</color><b>bold",
        "<noparse>x",
        "a</noparse><color=red>b",
        "</noparse></noparse>",
        "<NOPARSE></NoParse>",
    };
    std::vector<TextRun> runs;
    for (const auto& name : names) {
        // The runs are views into the markup, so it must outlive them.
        const std::string markup = "<color=#DB9019>" + RichText::Escape(name) + "</color> 5m";
        RichText::Parse(markup, BASE, runs);
        std::string shown;
        for (const auto& r : runs) {
            shown += r.text;
            EXPECT_FALSE(r.bold) << name;
            if (r.text != " 5m") ExpectColor(r.color, GOLD, name);
        }
        EXPECT_EQ(shown, name + " 5m");
    }
}

// Every '<' without a '>' used to send the parser to the end of the text
// looking for one: a long enough text of them would take hours. Read in one
// pass, it is shown as it is.
TEST(RichText, AHugeTextOfUnclosedTagsIsShownAsItIs) {
    for (const std::string unit : {"<", "<color=red", "x<b"}) {
        std::string markup;
        while (markup.size() < 8'000'000) markup += unit;
        std::vector<TextRun> runs;
        RichText::Parse(markup, BASE, runs);
        ASSERT_EQ(runs.size(), 1u) << unit;
        EXPECT_EQ(runs[0].text.size(), markup.size()) << unit;
    }
}

using TextWidget = UITest;

TEST_F(TextWidget, RunsFollowTextColourAndSwitch) {
    Canvas& canvas = MakeCanvas("UI");
    auto& text = CreateUIObject("Label", &canvas.gameObject()).AddComponent<Text>();
    text.SetText("<color=red>12</color> m");
    EXPECT_EQ(text.PlainText(), "12 m");
    text.color = BLUE;
    ASSERT_EQ(text.runs().size(), 2u);
    ExpectColor(text.runs()[1].color, BLUE, "recoloured");
    text.richText = false;
    EXPECT_EQ(text.PlainText(), "<color=red>12</color> m");
    text.SetText("");
    EXPECT_TRUE(text.runs().empty());
}

}  // namespace
}  // namespace prism
