// Dotted version numbers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/version.hpp"

namespace prism {
namespace {

TEST(VersionTest, ComparesPartByPartAsIntegers) {
    struct Case {
        const char* a;
        const char* b;
        bool gt, et, ge;
    };
    // The first part that differs decides, as a number: 2 is less than 10, so 1.2 comes before
    // 1.10, though as text it would come after. When all shared parts match, the longer version is
    // greater, even if its extra part is zero.
    const Case cases[] = {
        {"1.2", "1.10", false, false, false},
        {"1.10", "1.2", true, false, true},
        {"1.2.1", "1.2", true, false, true},
        {"1.0.0", "1.0", true, false, true},
        {"1.0", "1.0.0", false, false, false},
        {"2.0", "2.0", false, true, true},
        {"3", "2.9.9", true, false, true},
    };
    for (const auto& c : cases) {
        const Version a = Version::Parse(c.a), b = Version::Parse(c.b);
        EXPECT_EQ(a.GT(b), c.gt) << c.a << " GT " << c.b;
        EXPECT_EQ(a.ET(b), c.et) << c.a << " ET " << c.b;
        EXPECT_EQ(a.GE(b), c.ge) << c.a << " GE " << c.b;
    }
}

TEST(VersionTest, KeepsItsTextAndParts) {
    const Version v("10.0.3");
    EXPECT_EQ(v.versionString, "10.0.3");
    EXPECT_EQ(v.versionArr, (std::vector<int>{10, 0, 3}));
}

TEST(VersionTest, APartThatIsNotAnIntegerFails) {
    // Empty parts, letters and a leading space are refused, not read as zero or skipped.
    for (const char* text : {"", "1.", ".1", "1..2", "1.a", "1.2b", " 1"}) EXPECT_THROW(Version{text}, std::invalid_argument) << text;
    // These are all digits but too large for an int, which is reported with a different exception.
    EXPECT_THROW(Version("1.99999999999"), std::out_of_range);
}

TEST(VersionTest, TheOperatingSystemsVersionIsItsFirstDottedNumber) {
    EXPECT_EQ(Version::FindVersionIn("Linux 6.1.0-13-amd64"), "6.1.0");
    EXPECT_EQ(Version::FindVersionIn("Android OS 10 / API-29 (QKQ1)"), "10");
    EXPECT_EQ(Version::FindVersionIn("no digits"), "");
    EXPECT_NO_THROW(Version::CurrentOSVersion());
    // The result depends on the machine running the test, so no exact number can be expected.
    EXPECT_FALSE(Version::CurrentOSVersion().versionArr.empty());
}

}  // namespace
}  // namespace prism
