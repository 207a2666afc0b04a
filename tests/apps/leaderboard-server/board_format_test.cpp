// The answer formats byte for byte, their quirks (one JSON entry is an
// object, empty boards), escaping, the dates and the listing orders.
#include <gtest/gtest.h>

#include "leaderboard/board_format.hpp"
#include "leaderboard/entry_date.hpp"

namespace prism::leaderboard {
namespace {

// 2021-06-23 14:21:06 UTC
constexpr std::int64_t JUNE_23 = 1624458066LL * 1000000;

// The second row carries the characters the formats treat differently: double quotes, an
// apostrophe, angle brackets and an ampersand, along with a negative score. Its date is one second
// later, so a date printed for the wrong row shows up.
BoardState Sample() {
    return BoardState({{"Ann", 120, 0, "", JUNE_23}, {"Bob \"B\" <&>", -7, 3, "a'b\"c", JUNE_23 + 1000000}}, 0);
}

// Pipe escapes nothing, JSON puts a backslash before double quotes, XML replaces all five special
// characters with entities, and Quote doubles the double quotes. Pipe and Quote end each row with
// its index, which JSON and XML leave out. JSON gives numbers as strings.
TEST(BoardFormat, EveryFormatOfATwoRowBoard) {
    BoardState board = Sample();
    auto rows = ListRows(board, SortOrder::Score);
    struct Case {
        BoardFormat format;
        const char* expected;
    } cases[] = {
        {BoardFormat::Pipe,
         "Ann|120|0||6/23/2021 2:21:06 PM|0\n"
         "Bob \"B\" <&>|-7|3|a'b\"c|6/23/2021 2:21:07 PM|1\n"},
        {BoardFormat::Json,
         R"({"dreamlo":{"leaderboard":{"entry":[{"name":"Ann","score":"120","seconds":"0","text":"","date":"6/23/2021 2:21:06 PM"},)"
         R"({"name":"Bob \"B\" <&>","score":"-7","seconds":"3","text":"a'b\"c","date":"6/23/2021 2:21:07 PM"}]}}})"},
        {BoardFormat::Xml,
         "<dreamlo><leaderboard><entry><name>Ann</name><score>120</score><seconds>0</seconds><text></text>"
         "<date>6/23/2021 2:21:06 PM</date></entry><entry><name>Bob &quot;B&quot; &lt;&amp;&gt;</name>"
         "<score>-7</score><seconds>3</seconds><text>a&apos;b&quot;c</text><date>6/23/2021 2:21:07 PM</date></entry>"
         "</leaderboard></dreamlo>"},
        {BoardFormat::Quote,
         "\"Ann\",\"120\",\"0\",\"\",\"6/23/2021 2:21:06 PM\",\"0\"\n"
         "\"Bob \"\"B\"\" <&>\",\"-7\",\"3\",\"a'b\"\"c\",\"6/23/2021 2:21:07 PM\",\"1\"\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(RenderRows(c.format, rows), c.expected);
}

TEST(BoardFormat, OneJsonEntryIsAnObjectAndEmptyBoardsHaveTheirOwnForms) {
    // With one row "entry" holds the object itself; with two, as in the test above, it holds an
    // array.
    BoardState one({{"Ann", 1, 2, "t", JUNE_23}}, 0);
    EXPECT_EQ(RenderRows(BoardFormat::Json, ListRows(one, SortOrder::Score)),
              R"({"dreamlo":{"leaderboard":{"entry":{"name":"Ann","score":"1","seconds":"2","text":"t","date":"6/23/2021 2:21:06 PM"}}}})");
    // With no rows, JSON has null in place of the leaderboard object and XML a self-closed element
    // with a space before the slash, while the two line formats give an empty string with no
    // newline.
    std::vector<ListedRow> none;
    EXPECT_EQ(RenderRows(BoardFormat::Json, none), R"({"dreamlo":{"leaderboard":null}})");
    EXPECT_EQ(RenderRows(BoardFormat::Xml, none), "<dreamlo><leaderboard /></dreamlo>");
    EXPECT_EQ(RenderRows(BoardFormat::Pipe, none), "");
    EXPECT_EQ(RenderRows(BoardFormat::Quote, none), "");
}

TEST(BoardFormat, JsonEscapesWhatAStoredTextCouldHold) {
    // The explicit length of 9 counts the tab and the final control byte as one character each.
    BoardState board({{"back\\slash", 1, 0, std::string("tab\tbell\x07", 9), JUNE_23}}, 0);
    std::string json = RenderRows(BoardFormat::Json, ListRows(board, SortOrder::Score));
    EXPECT_NE(json.find(R"("name":"back\\slash")"), std::string::npos) << json;
    // The pattern is a raw string, so it looks for a literal backslash and "u0009": the tab is
    // expected in the long form, not as "\t".
    EXPECT_NE(json.find(R"("text":"tab\u0009bell\u0007")"), std::string::npos) << json;
}

TEST(EntryDate, UsFormInUtcWithTwelveHourClock) {
    struct Case {
        std::int64_t seconds;
        const char* expected;
    } cases[] = {
        {1624458066, "6/23/2021 2:21:06 PM"},
        {0, "1/1/1970 12:00:00 AM"},           // midnight is 12 AM
        {1609502400, "1/1/2021 12:00:00 PM"},  // noon is 12 PM
        {1640995199, "12/31/2021 11:59:59 PM"},
        {951782400, "2/29/2000 12:00:00 AM"},
    };
    // Stored dates are in microseconds. Adding 999999 checks that the fraction is cut off, not
    // rounded: rounding up would turn 12/31/2021 11:59:59 PM into the first second of 2022.
    for (const auto& c : cases) EXPECT_EQ(FormatEntryDate(c.seconds * 1000000 + 999999), c.expected) << c.seconds;
}

TEST(BoardListing, OrdersAndRanges) {
    // Board order: A(90) B(50,s1) C(50,s4) D(10); dates: C newest, then A, D, B.
    BoardState board({{"A", 90, 2, "", 30}, {"B", 50, 1, "", 10}, {"C", 50, 4, "", 40}, {"D", 10, 4, "", 20}}, 0);
    // Each row prints as its name and its index, so a single string checks both the order and the
    // numbering. The index is the row's place in the whole listing for the chosen order, counted
    // before the range is cut: start 1 with count 2 gives B1C2, not B0C1.
    auto names = [](const std::vector<ListedRow>& rows) {
        std::string out;
        for (const auto& row : rows) out += row.entry->name + std::to_string(row.index);
        return out;
    };
    // ScoreAsc is the board order fully reversed, so C comes before B although both have 50. Equal
    // seconds behave differently: C and D, both with 4, keep C first in Seconds and in SecondsAsc.
    // A start past the last row gives an empty listing, and a count that is too large stops at the
    // end.
    struct Case {
        SortOrder order;
        std::size_t start, count;
        const char* expected;
    } cases[] = {
        {SortOrder::Score, 0, 0, "A0B1C2D3"},
        {SortOrder::ScoreAsc, 0, 0, "D0C1B2A3"},
        {SortOrder::Seconds, 0, 0, "C0D1A2B3"},     // ties keep the board's order
        {SortOrder::SecondsAsc, 0, 0, "B0A1C2D3"},
        {SortOrder::Date, 0, 0, "C0A1D2B3"},
        {SortOrder::DateAsc, 0, 0, "B0D1A2C3"},
        {SortOrder::Score, 0, 2, "A0B1"},           // the top N
        {SortOrder::Score, 1, 2, "B1C2"},           // START/COUNT keeps board positions
        {SortOrder::Score, 2, 0, "C2D3"},           // COUNT 0: the rest
        {SortOrder::Score, 3, 99, "D3"},
        {SortOrder::Score, 4, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(ListRows(board, c.order, c.start, c.count)), c.expected) << c.start << "/" << c.count;
}

}  // namespace
}  // namespace prism::leaderboard
