// Paths as clients send them, parsed into commands, and the refusals of
// malformed ones: the path forms, cleaning, bounds and 32-bit numbers.
#include <gtest/gtest.h>

#include <limits>

#include "leaderboard/board_request.hpp"
#include "leaderboard/field_cleaning.hpp"

namespace prism::leaderboard {
namespace {

using Kind = BoardRequest::Kind;

// Runs both parsing stages and returns the refusal of whichever stage gives one, so a test case
// needn't know where a path fails. The code is checked only for paths that split, so each of those
// has to use CODE.
std::variant<BoardRequest, Refusal> Parse(const std::string& target) {
    auto split = SplitRequestPath(target);
    if (auto* refusal = std::get_if<Refusal>(&split)) return *refusal;
    EXPECT_EQ(std::get<RequestPath>(split).code, "CODE") << target;
    return ParseBoardRequest(std::get<RequestPath>(split));
}

TEST(BoardRequest, CommandsAndTheirArguments) {
    // Fields that a command doesn't use are expected at their defaults: List and Clear leave the
    // entry empty, while Get and Delete fill in only the name. The date is 0 even for Add, since
    // the path doesn't carry one.
    struct Case {
        const char* target;
        Kind kind;
        BoardFormat format;
        SortOrder sort;
        // True only for an add that names a format, such as add-pipe or add-json-seconds-asc; a
        // plain add leaves it false and the format at Pipe.
        bool answersWithBoard;
        BoardEntry entry;
        // A single number after a listing is the count, so xml-date/10 gives start 0 and count 10.
        // Two numbers are start and then count, so 100/50 gives 100 and 50. A count of 0 is also
        // what a path without numbers gives.
        std::size_t start, count;
    } cases[] = {
        {"/lb/CODE/add/Ann/120", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false, {"Ann", 120, 0, "", 0}, 0, 0},
        {"/lb/CODE/add/Ann/-5/7/Hello%20there", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false,
         {"Ann", -5, 7, "Hello there", 0}, 0, 0},
        {"/lb/CODE/add/N/1/0/", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false, {"N", 1, 0, "", 0}, 0, 0},
        {"/lb/CODE/add-pipe/Pemrik_42/2147483647/0/Player1", Kind::Add, BoardFormat::Pipe, SortOrder::Score, true,
         {"Pemrik_42", 2147483647, 0, "Player1", 0}, 0, 0},
        {"/lb/CODE/add-json-seconds-asc/A/-2147483648", Kind::Add, BoardFormat::Json, SortOrder::SecondsAsc, true,
         {"A", std::numeric_limits<std::int32_t>::min(), 0, "", 0}, 0, 0},
        // An escaped "/" or "|" never splits a field; cleaning removes it.
        {"/lb/CODE/add/a%2Fb%7Cc/1/0/x%7Cy", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false,
         {"abc", 1, 0, "xy", 0}, 0, 0},
        {"/lb/CODE/add/A+B/1/0/t*x", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false, {"A+B", 1, 0, "tx", 0}, 0, 0},
        {"/lb/CODE/add/A/1/0/a/b/c", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false, {"A", 1, 0, "abc", 0}, 0, 0},
        {"/lb/CODE/add/A%0D%0A%00B/1/0/%E2%9C%93", Kind::Add, BoardFormat::Pipe, SortOrder::Score, false,
         {"AB", 1, 0, "\xE2\x9C\x93", 0}, 0, 0},
        {"/lb/CODE/delete/Ann", Kind::Delete, BoardFormat::Pipe, SortOrder::Score, false, {"Ann", 0, 0, "", 0}, 0, 0},
        {"/lb/CODE/clear/", Kind::Clear, BoardFormat::Pipe, SortOrder::Score, false, {}, 0, 0},
        {"/lb/CODE/pipe", Kind::List, BoardFormat::Pipe, SortOrder::Score, false, {}, 0, 0},
        {"/lb/CODE/pipe/", Kind::List, BoardFormat::Pipe, SortOrder::Score, false, {}, 0, 0},
        {"/lb/CODE/json/0", Kind::List, BoardFormat::Json, SortOrder::Score, false, {}, 0, 0},
        {"/lb/CODE/xml-date/10", Kind::List, BoardFormat::Xml, SortOrder::Date, false, {}, 0, 10},
        {"/lb/CODE/quote-date-asc/100/50", Kind::List, BoardFormat::Quote, SortOrder::DateAsc, false, {}, 100, 50},
        {"/lb/CODE/pipe-asc/0/0", Kind::List, BoardFormat::Pipe, SortOrder::ScoreAsc, false, {}, 0, 0},
        {"/lb/CODE/pipe-seconds?cache=1", Kind::List, BoardFormat::Pipe, SortOrder::Seconds, false, {}, 0, 0},
        {"/lb/CODE/pipe-get/Ann", Kind::Get, BoardFormat::Pipe, SortOrder::Score, false, {"Ann", 0, 0, "", 0}, 0, 0},
        {"/lb/CODE/json-get/Ann", Kind::Get, BoardFormat::Json, SortOrder::Score, false, {"Ann", 0, 0, "", 0}, 0, 0},
    };
    // Some less obvious rules among the cases: a "+" stays a plus sign and isn't read as a space,
    // further slashes after the text field join into it (a/b/c becomes "abc"), a trailing slash
    // changes nothing, and a query string is dropped.
    for (const auto& c : cases) {
        auto parsed = Parse(c.target);
        auto* request = std::get_if<BoardRequest>(&parsed);
        // The streamed part runs only when the assertion fails, and then the variant does hold a
        // Refusal, so std::get can't throw on a request that parsed.
        ASSERT_NE(request, nullptr) << c.target << ": " << std::get<Refusal>(parsed).message;
        EXPECT_EQ(request->kind, c.kind) << c.target;
        EXPECT_EQ(request->format, c.format) << c.target;
        EXPECT_EQ(request->sort, c.sort) << c.target;
        EXPECT_EQ(request->answersWithBoard, c.answersWithBoard) << c.target;
        EXPECT_EQ(request->entry, c.entry) << c.target;
        EXPECT_EQ(request->start, c.start) << c.target;
        EXPECT_EQ(request->count, c.count) << c.target;
    }
}

TEST(BoardRequest, MalformedRequestsAreRefused) {
    // Both strings are one byte over their limits. The case with the long text uses a name of
    // exactly MAX_NAME_BYTES, so that the name isn't itself over the limit.
    std::string longName(BoardRequest::MAX_NAME_BYTES + 1, 'n');
    std::string longText(BoardRequest::MAX_TEXT_BYTES + 1, 't');
    struct Case {
        std::string target;
        // 400 is for a known command with bad arguments; 404 is for a path that names no command,
        // including unknown formats, suffixes that can't be combined (pipe-asc-get) and a wrong
        // prefix. Numbers are read strictly: "%201" decodes to a space and a 1 and is refused, as
        // are a leading plus, a fraction and trailing letters.
        int status;
    } cases[] = {
        {"/lb/CODE/add/Ann/2147483648", 400},        // past 32 bits: never wrapped
        {"/lb/CODE/add/Ann/-2147483649", 400},
        {"/lb/CODE/add/Ann/12x", 400},
        {"/lb/CODE/add/Ann/+5", 400},
        {"/lb/CODE/add/Ann/%201", 400},
        {"/lb/CODE/add/Ann/1.5", 400},
        {"/lb/CODE/add/Ann/1/99999999999", 400},
        {"/lb/CODE/add/Ann/1//t", 400},              // empty seconds
        {"/lb/CODE/add/Ann", 400},
        {"/lb/CODE/add//5", 400},                    // empty name
        {"/lb/CODE/add/%7C%2F*/5", 400},             // empty once cleaned
        {"/lb/CODE/add/" + longName + "/5", 400},
        {"/lb/CODE/add/" + std::string(BoardRequest::MAX_NAME_BYTES, 'n') + "/5/0/" + longText, 400},
        {"/lb/CODE/add/%FF%FE/5", 400},              // not UTF-8
        {"/lb/CODE/add/Ann/5/0/%C0%AF", 400},        // an overlong "/"
        {"/lb/CODE/add/A%2/5", 400},                 // broken escape
        {"/lb/CODE/add/A%zz/5", 400},
        {"/lb/CODE/delete", 400},
        {"/lb/CODE/delete/a/b", 400},
        {"/lb/CODE/clear/now", 400},
        {"/lb/CODE/pipe/1/2/3", 400},
        {"/lb/CODE/pipe/-1", 400},
        {"/lb/CODE/pipe/ten", 400},
        {"/lb/CODE/pipe-get", 400},
        {"/lb/CODE/csv", 404},
        {"/lb/CODE/pipe-up", 404},
        {"/lb/CODE/add-get/A/1", 404},
        {"/lb/CODE/add-csv/A/1", 404},
        {"/lb/CODE/pipe-asc-get/A", 404},
        {"/lb/CODE", 404},
        {"/lb/CODE/", 404},
        {"/other/CODE/pipe", 404},
    };
    for (const auto& c : cases) {
        auto parsed = Parse(c.target);
        auto* refusal = std::get_if<Refusal>(&parsed);
        ASSERT_NE(refusal, nullptr) << c.target;
        EXPECT_EQ(refusal->status, c.status) << c.target;
        EXPECT_FALSE(refusal->message.empty()) << c.target;
        // The message must not repeat the board's code from the path. Its wording is otherwise
        // free, as long as it isn't empty.
        EXPECT_EQ(refusal->message.find("CODE"), std::string::npos) << c.target;
    }
}

TEST(FieldCleaning, RemovesSeparatorsStarsAndControlCharacters) {
    EXPECT_EQ(CleanField("a|b/c*d"), "abcd");
    // The length of 12 is needed because of the zero byte: without it the string would end there
    // and "end" would never reach the cleaning. CR, LF, tab, 0x7F and the zero byte all have to
    // go.
    EXPECT_EQ(CleanField(std::string("l1\r\nl2\t\x7f\0end", 12)), "l1l2end");
    // Spaces, plus signs and characters of several bytes have to come through unchanged, so bytes
    // of 0x80 and above must not be taken for control characters.
    EXPECT_EQ(CleanField("Zoë + 🙂"), "Zoë + 🙂");
}

TEST(FieldCleaning, Utf8Check) {
    // The invalid cases without a note are a lead byte with nothing after it (C3), a continuation
    // byte with no lead (80), and a lead byte followed by 28, which isn't a continuation byte. F4
    // 90 80 80 would be U+110000, the first value past the Unicode range.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"plain", true},          {"\xC3\xAB", true},         {"\xF0\x9F\x99\x82", true},
        {"\xC3", false},          {"\x80", false},            {"\xC0\xAF", false},   // overlong
        {"\xED\xA0\x80", false},  // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE2\x28\xA1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace prism::leaderboard
