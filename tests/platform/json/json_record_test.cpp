/*
 * Checks how records become JSON text and are read back. Each record type lists its members once,
 * in a Members template that is given a visitor, so keys, their order and their rules come from
 * that one place for both directions. Reading fills an object that already has values: members
 * absent from the text keep theirs, and a failed read must leave the object as it was and name the
 * faulty member by its path. The later tests cover numbers at the edge of their types and text
 * that JSON cannot hold.
 */
#include "platform/json/json_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/core/log.hpp"

namespace prism {
namespace {

// Nested record, used both as a member and as a list element. Its default label "none" is what an
// element read from {"x":9} ends up with.
struct Inner {
    int x = 0;
    std::string label = "none";
    template <class V>
    void Members(V& v) {
        v("x", x);
        v("label", label);
    }
    bool operator==(const Inner&) const = default;
};

// Declared out of alphabetical order on purpose: the text must follow it.
struct Sample {
    int zeta = 1;
    std::string alpha = "a";
    bool mid = false;
    std::vector<int> list{1, 2};
    std::int64_t ticks = 0;
    float f = 0.5f;
    double d = 0.25;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<std::string> names;
    // std::vector<bool> hands out proxies instead of bool references, so its elements cannot be
    // bound to a bool& as those of the other lists can.
    std::vector<bool> flags;
    template <class V>
    void Members(V& v) {
        v("zeta", zeta);
        v("alpha", alpha);
        v("mid", mid);
        v("list", list);
        v("ticks", ticks);
        v("f", f);
        v("d", d);
        v("inner", inner);
        v("inners", inners);
        v("names", names);
        v("flags", flags);
    }
    // The defaulted comparison takes in every member, so a member added to Sample is compared by
    // the tests without further work.
    bool operator==(const Sample&) const = default;
};

// Has no operator== because the round trip is judged by SameBits, which is stricter.
struct Floats {
    float f = 0;
    double d = 0;
    template <class V>
    void Members(V& v) {
        v("f", f);
        v("d", d);
    }
};

// Content records carry points and colours as values, written as lists.
struct Shape {
    Vec3 at{1, 2, 3};
    Color tint{0.5f, 0.25f, 1};
    std::vector<Vec3> path;
    std::vector<Color> bands;
    template <class V>
    void Members(V& v) {
        v("at", at);
        v("tint", tint);
        v("path", path);
        v("bands", bands);
    }
    bool operator==(const Shape&) const = default;
};

// Compares the stored bytes, because == holds 0.0 and -0.0 equal and would miss a lost sign.
template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(JsonRecordTest, WritesMembersInDeclaredOrderWithoutWhiteSpace) {
    Sample s;
    s.inners = {Inner{3, "c"}};
    s.flags = {true, false};
    EXPECT_EQ(JsonRecord::Write(s),
              R"({"zeta":1,"alpha":"a","mid":false,"list":[1,2],"ticks":0,"f":0.5,"d":0.25,)"
              R"("inner":{"x":0,"label":"none"},"inners":[{"x":3,"label":"c"}],"names":[],"flags":[true,false]})");
}

TEST(JsonRecordTest, WrittenRecordsReadBackEqual) {
    Sample s;
    s.zeta = std::numeric_limits<int>::min();
    // The nul is joined on as a std::string of length one. Written inside the literal it would end
    // the text there, since the conversion from const char* stops at the first nul.
    s.alpha = "quote \" backslash \\ newline \n tab \t nul " + std::string(1, '\0') + " Ünïcødé ✓";
    s.mid = true;
    s.list = {std::numeric_limits<int>::max(), -7, 0};
    s.ticks = std::numeric_limits<std::int64_t>::max();
    // Neither 0.1f nor 0.1 is exact in binary, so equality after reading needs enough digits in
    // the text for each type.
    s.f = 0.1f;
    s.d = 0.1;
    s.inner = {42, "inside"};
    s.inners = {{1, "one"}, {2, ""}};
    s.names = {"", "b"};
    s.flags = {false, true, true};
    // The defaults differ from s in every member, so a member that was not read would make the
    // comparison fail.
    Sample read;
    std::string error;
    ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(s), read, &error)) << error;
    EXPECT_EQ(read, s);
}

TEST(JsonRecordTest, ReadOverwritesOnlyTheMembersInTheText) {
    // The function makes the changes that the text should cause on a copy of the start. Comparing
    // whole records then also shows that nothing else moved.
    struct Case {
        const char* text;
        void (*expect)(Sample& s);
    };
    // A nested record is merged: {"inner":{"x":5}} keeps the label "kept". A list is replaced:
    // {"inners":[{"x":9}]} drops both old elements, and the new one starts from the defaults of
    // Inner. Unknown keys are skipped with whatever they contain.
    const Case cases[] = {
        {"{}", [](Sample&) {}},
        {R"({"alpha":"b"})", [](Sample& s) { s.alpha = "b"; }},
        {R"({"ticks":-5,"zeta":3})", [](Sample& s) { s.ticks = -5, s.zeta = 3; }},
        {R"({"inner":{"x":5}})", [](Sample& s) { s.inner.x = 5; }},
        {R"({"unknown":[1,{"a":2}],"mid":true})", [](Sample& s) { s.mid = true; }},
        {R"({"list":[]})", [](Sample& s) { s.list.clear(); }},
        {R"({"inners":[{"x":9}]})", [](Sample& s) { s.inners = {Inner{9, "none"}}; }},
        {R"({"f":2,"d":-3})", [](Sample& s) { s.f = 2.0f, s.d = -3.0; }},
        {" \n{ \"zeta\" : 4 }\n", [](Sample& s) { s.zeta = 4; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample start;
        // These values differ from the defaults, so a member that was reset instead of kept would
        // show.
        start.alpha = "start";
        start.inner = {1, "kept"};
        start.inners = {{7, "old"}, {8, "old"}};
        Sample expected = start, read = start;
        c.expect(expected);
        std::string error;
        ASSERT_TRUE(JsonRecord::Read(c.text, read, &error)) << error;
        EXPECT_EQ(read, expected);
    }
}

TEST(JsonRecordTest, WrongTypesAreReportedAndLeaveTheRecordUnchanged) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A message starts with the path to the fault, with a dot before a member and the index in
    // brackets, as in inners[1].label. The range cases lie above the limits: 3000000000 is over
    // the int maximum 2147483647, 9223372036854775808 is one over that of int64, and 3.4028236e38
    // is just over the largest float. In the last case two good members come before the bad one,
    // and neither may be kept.
    const Case cases[] = {
        {R"({"zeta":"1"})", "zeta: expected an integer, got string"},
        {R"({"zeta":1.5})", "zeta: expected an integer, got number"},
        {R"({"zeta":3000000000})", "zeta: 3000000000 is out of range"},
        {R"({"ticks":9223372036854775808})", "ticks: 9223372036854775808 is out of range"},
        {R"({"mid":1})", "mid: expected true or false, got number"},
        {R"({"alpha":null})", "alpha: expected a string, got null"},
        {R"({"f":"0.5"})", "f: expected a number, got string"},
        {R"({"f":1e39})", "f: 1e+39 is out of range"},
        {R"({"f":3.4028236e38})", "f: 3.4028236e+38 is out of range"},
        {R"({"list":{}})", "list: expected an array, got object"},
        {R"({"list":[1,"2"]})", "list[1]: expected an integer, got string"},
        {R"({"inner":[]})", "inner: expected an object, got array"},
        {R"({"inner":{"x":true}})", "inner.x: expected an integer, got boolean"},
        {R"({"inners":[{"x":1},{"label":2}]})", "inners[1].label: expected a string, got number"},
        {R"({"zeta":7,"alpha":"changed","mid":"late"})", "mid: expected true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample read;
        std::string error;
        EXPECT_FALSE(JsonRecord::Read(c.text, read, &error));
        // Searches for a part, since the last case gives only the beginning of its message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(read, Sample{});
    }
}

// A record that says what its members must be: content files are checked
// when they are read, and the fault names the member.
struct Checked {
    int count = 1;
    float rate = 0.5f;
    std::vector<int> rewards{20, 20, 20};
    std::string id = "default";
    template <class V>
    void Members(V& v) {
        v("count", count, json_value::AtLeast(0));
        v("rate", rate, json_value::Range<float>{0, 1});
        // A rule on a list holds for each element, so a fault carries the index, as in rewards[1].
        v("rewards", rewards, json_value::AtLeast(0));
        // The key must be present, and for a string the value must not be empty either. The
        // default "default" does not make up for a missing key.
        v("id", id, json_value::REQUIRED);
    }
};

TEST(JsonRecordTest, MembersWithRulesAreCheckedOnReadingAndNamedWhenTheyBreakThem) {
    struct Case {
        const char* text;
        const char* error;  // empty: reads
    };
    // The limits themselves are allowed: a count of 0 and a rate of 1 both read.
    const Case cases[] = {
        {R"({"id":"x"})", ""},
        {R"({"id":"x","count":0,"rate":1,"rewards":[0,5,0]})", ""},
        {R"({"id":"x","count":-3})", "count: expected 0 or more, got -3"},
        {R"({"id":"x","rate":1.5})", "rate: expected from 0 to 1, got 1.5"},
        {R"({"id":"x","rate":-0.25})", "rate: expected from 0 to 1, got -0.25"},
        {R"({"id":"x","rewards":[20,-1,20]})", "rewards[1]: expected 0 or more, got -1"},
        {R"({"count":2})", "id: required, but missing"},
        {R"({"id":""})", "id: expected a non-empty string, got an empty one"},
        {R"({"id":7})", "id: expected a string, got number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Checked read;
        std::string error;
        // An empty expected error means that the read must succeed. The exact comparison that
        // follows then also demands that a good read leaves the error text empty.
        EXPECT_EQ(JsonRecord::Read(c.text, read, &error), *c.error == 0);
        EXPECT_EQ(error, c.error);
    }
    Checked written;
    EXPECT_EQ(JsonRecord::Write(written), R"({"count":1,"rate":0.5,"rewards":[20,20,20],"id":"default"})")
        << "rules only check what is read";
}

TEST(JsonRecordTest, PointsAndColoursAreListsOfNumbers) {
    Shape shape;
    shape.path = {{0, 0, 1}, {-1.5f, 0, 2}};
    shape.bands = {{1, 0, 0}, {0, 1, 0, 0.5f}};
    const std::string text = JsonRecord::Write(shape);
    // An alpha of 1 is left out, so the tint takes three numbers, while the second band with its
    // alpha of 0.5 takes four.
    EXPECT_EQ(text, R"({"at":[1.0,2.0,3.0],"tint":[0.5,0.25,1.0],"path":[[0.0,0.0,1.0],[-1.5,0.0,2.0]],)"
              R"("bands":[[1.0,0.0,0.0],[0.0,1.0,0.0,0.5]]})");
    Shape read;
    // The default of this member is the same {1, 2, 3} that was written. Without clearing it, a
    // reader that ignored the key would go unnoticed.
    read.at = {};
    ASSERT_TRUE(JsonRecord::Read(text, read));
    EXPECT_EQ(read, shape);

    ASSERT_TRUE(JsonRecord::Read(R"({"tint":[0.1,0.2,0.3]})", read));
    EXPECT_EQ(read.tint, (Color{0.1f, 0.2f, 0.3f, 1})) << "a colour without alpha is opaque";
}

TEST(JsonRecordTest, PointsAndColoursOfTheWrongFormAreReportedByKey) {
    // A list of the wrong length is reported at the list itself, a wrong element at its index.
    // Inside a list of colours the indices add up: bands[0][2] is the third number of the first
    // colour.
    const struct {
        const char* text;
        const char* error;
    } CASES[] = {
        {R"({"at":[1,2]})", "at: expected a list of 3 numbers (x, y, z), got a list of 2"},
        {R"({"at":[1,2,3,4]})", "at: expected a list of 3 numbers (x, y, z), got a list of 4"},
        {R"({"at":{"x":1}})", "at: expected a list of 3 numbers (x, y, z), got object"},
        {R"({"at":[1,"2",3]})", "at[1]: expected a number, got string"},
        {R"({"tint":[1,0]})", "tint: expected a list of 3 or 4 numbers (r, g, b and an optional a), got a list of 2"},
        {R"({"tint":[1,0,0,1,1]})", "tint: expected a list of 3 or 4 numbers (r, g, b and an optional a), got a list of 5"},
        {R"({"tint":"red"})", "tint: expected a list of 3 or 4 numbers (r, g, b and an optional a), got string"},
        {R"({"path":[[0,0,1],[0,1]]})", "path[1]: expected a list of 3 numbers (x, y, z), got a list of 2"},
        {R"({"bands":[[1,0,null]]})", "bands[0][2]: expected a number, got null"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.text);
        Shape read;
        std::string error;
        EXPECT_FALSE(JsonRecord::Read(c.text, read, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(read, Shape{});
    }
}

TEST(JsonRecordTest, TextThatIsNotAJsonObjectIsRejected) {
    // Covers broken syntax, text after the object, valid JSON of another type, and a byte that is
    // not UTF-8. The last one uses a plain literal because a raw string would keep \xff as four
    // characters.
    const char* texts[] = {"", "{", "not json", R"({"zeta":1,})", "{} trailing", "[1,2]", "42", "null",
                           R"("text")", "{\"alpha\":\"\xff\"}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Sample read;
        read.zeta = 11;
        std::string error;
        EXPECT_FALSE(JsonRecord::Read(text, read, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read.zeta, 11);
        // The error argument may be left out; the result alone must then tell of the failure.
        EXPECT_FALSE(JsonRecord::Read(text, read));
    }
    Sample read;
    std::string error;
    // There is no member to name when the top level is wrong, so the message speaks of the record.
    JsonRecord::Read("[1,2]", read, &error);
    EXPECT_EQ(error, "the record: expected an object, got array");
}

TEST(JsonRecordTest, FloatsAndDoublesRoundTripExactly) {
    // Hard cases first: negative zero, the largest finite values, the smallest normal and the
    // smallest denormal ones. 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as
    // 16777216.
    std::vector<float> floats = {0.1f, -0.0f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f,
                                 std::numeric_limits<float>::denorm_min(), -123456.789f};
    std::vector<double> doubles = {0.1, -0.0, 1.0 / 3.0, 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308};
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    // Random bit patterns reach all exponents, where a uniform range would hardly touch the small
    // ones. Infinities and NaNs are dropped because they are written as null and do not read back.
    while (floats.size() < 10000) {
        std::uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) floats.push_back(f);
    }
    while (doubles.size() < 10000) {
        std::uint64_t bits = (std::uint64_t(rng()) << 32) | rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) doubles.push_back(d);
    }
    // Both lists were filled to 10000 entries, so one index serves for both.
    for (std::size_t i = 0; i < floats.size(); ++i) {
        Floats written{floats[i], doubles[i]}, read;
        std::string text = JsonRecord::Write(written);
        ASSERT_TRUE(JsonRecord::Read(text, read)) << text;
        ASSERT_TRUE(SameBits(read.f, written.f)) << text;
        ASSERT_TRUE(SameBits(read.d, written.d)) << text;
    }
    // The float must be written with the digits a float needs. Widened to double first, 0.1f would
    // come out as 0.10000000149011612.
    EXPECT_EQ(JsonRecord::Write(Floats{0.1f, 0.1}), R"({"f":0.1,"d":0.1})");
}

TEST(JsonRecordTest, NonFiniteNumbersAreLoggedAndWrittenAsNull) {
    Floats written{std::numeric_limits<float>::infinity(), std::nan("")};
    std::string text = JsonRecord::Write(written);
    EXPECT_EQ(text, R"({"f":null,"d":null})");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "JsonRecord: f is inf"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "JsonRecord: d is nan"));
    Floats read{1.0f, 2.0};
    // Null is not a number to the reader, so a record written with such a value fails to read and
    // the old values stay.
    EXPECT_FALSE(JsonRecord::Read(text, read));
    EXPECT_EQ(read.f, 1.0f);
}

TEST(JsonRecordTest, InvalidUtf8IsLoggedAndReplacedSoTheTextStaysReadable) {
    Sample s;
    s.alpha = "bad \xff byte";
    std::string text = JsonRecord::Write(s);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not valid UTF-8"));
    Sample read;
    ASSERT_TRUE(JsonRecord::Read(text, read));
    // The three bytes are U+FFFD, the replacement character, standing in for the single bad byte;
    // the text around it is kept.
    EXPECT_EQ(read.alpha, "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(read.zeta, s.zeta);
}

}  // namespace
}  // namespace prism
