// Analytics, screenshots, the share sheet, the clipboard, the device
// identifier and calendar text of ticks.
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/png.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/date_time_text.hpp"
#include "platform/services/device_info.hpp"
#include "platform/services/screenshot.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/store/prefs.hpp"
#include "services_fixture.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

// 2024-03-05 06:07:08.9 UTC.
constexpr int64_t MARCH_5 = 638452156289000000;

// Fixes the clock so that times in file names, events and texts can be compared exactly. The data
// folder is left closed unless a test opens it, which lets the tests cover both situations.
class DeviceServicesTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The second argument is the local offset from UTC in ticks, here two hours, so 06:07:08
        // UTC is 08:07:08 local time.
        Clock::SetFake(MARCH_5, 2 * 3600 * Clock::TICKS_PER_SECOND);
    }
    // The temporary folder belongs to the fixture object, and gtest builds a new one for each
    // test, so stored files and preferences don't carry over. The ASSERT macros need a void
    // function.
    void OpenDataFolder() { ASSERT_TRUE(Prefs::OpenDefault(dir.path)); }

    test::TempDir dir;
};

// Tick 0 is the first of January of year 1, the lowest date: the file stamp pads the year to four
// digits while the long date does not.
TEST_F(DeviceServicesTest, TicksReadAsCalendarText) {
    EXPECT_EQ(DateTimeText::IsoUtc(MARCH_5), "2024-03-05T06:07:08.900Z");
    EXPECT_EQ(DateTimeText::FileStamp(MARCH_5), "2024-03-05-060708");
    EXPECT_EQ(DateTimeText::FileStamp(0), "0001-01-01-000000");
    EXPECT_EQ(DateTimeText::LongDate(MARCH_5), "Tuesday, March 5, 2024");
    EXPECT_EQ(DateTimeText::LongDate(0), "Monday, January 1, 1");
}

TEST_F(DeviceServicesTest, UsDateTimeTextReadsAsTicks) {
    struct Case {
        const char* text;
        std::optional<int64_t> ticks;
    };
    // Takes the time of day off MARCH_5: 6 h 7 min 8 s is 22028 seconds, and the remaining 0.9 s
    // is 9,000,000 ticks.
    const int64_t march5Midnight = MARCH_5 - (6 * 3600 + 7 * 60 + 8) * Clock::TICKS_PER_SECOND - 9'000'000;
    const int64_t hour = 3600 * Clock::TICKS_PER_SECOND;
    // The text has no fractions, so a full time equals MARCH_5 less its 0.9 s. 12 AM is midnight
    // and 12 PM is noon. Seconds may be left out, and without AM or PM the hour is read on the
    // 24-hour clock. Hour 13 with PM, trailing text and other date layouts give no value at all.
    const Case cases[] = {
        {"3/5/2024 6:07:08 AM", MARCH_5 - 9'000'000},
        {"03/05/2024 06:07:08 am", MARCH_5 - 9'000'000},
        {"3/5/2024 12:00:00 AM", march5Midnight},
        {"3/5/2024 12:00:00 PM", march5Midnight + 12 * hour},
        {"3/5/2024 11:30 PM", march5Midnight + 23 * hour + 30 * 60 * Clock::TICKS_PER_SECOND},
        {"3/5/2024 18:00:00", march5Midnight + 18 * hour},
        {"3/5/2024", march5Midnight},
        {"2/30/2024 1:00:00 AM", std::nullopt},  // no such day
        {"3/5/2024 13:00:00 PM", std::nullopt},
        {"3/5/2024 6:07:08 AM x", std::nullopt},
        {"2024-03-05", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeText::ParseUsDateTime(c.text), c.ticks) << c.text;
}

TEST_F(DeviceServicesTest, AnalyticsEventsAreAppendedAsJsonLines) {
    OpenDataFolder();
    EXPECT_TRUE(Analytics::LogEvent("StartGame"));
    Clock::AdvanceFake(1);
    // The quotes must be escaped when written, or the second line would not parse as JSON and the
    // name would not come back unchanged.
    EXPECT_TRUE(Analytics::LogEvent("Replay \"quoted\""));
    std::ifstream in(dir.path / Analytics::FILE_NAME);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["event"], "StartGame");
    EXPECT_EQ(a["time"], "2024-03-05T06:07:08.900Z");
    EXPECT_EQ(b["event"], "Replay \"quoted\"");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Analytics: StartGame"));
}

// LogEvent still returns true when there is no folder to write to, so callers can't use the result
// to tell whether a file was written.
TEST_F(DeviceServicesTest, AnalyticsWithoutADataFolderOnlyLogs) {
    EXPECT_TRUE(Analytics::LogEvent("FirstLaunch"));
    EXPECT_TRUE(Log::Contains("Analytics: FirstLaunch"));
}

TEST_F(DeviceServicesTest, AScreenshotIsAPngOfTheScreenNamedByLocalTime) {
    OpenDataFolder();
    Screen::SetSize(640, 360);
    // Capture needs a renderer in the engine; without one it returns a blank image, as the next
    // test shows.
    engine.AddSystem<NullRenderer>();
    const std::string path = Screenshot::SaveToDataFolder(Screenshot::Capture());
    EXPECT_EQ(std::filesystem::path(path).filename(), "2024-03-05-080708.png") << "local time is UTC+2 here";
    const std::string bytes = test::ReadBytes(path);
    // Decoding the saved bytes checks the file itself, not the bitmap in memory: its size follows
    // the screen and it has three channels.
    const Bitmap image = Png::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 360);
    EXPECT_EQ(image.channels, 3);
    EXPECT_EQ(Screenshot::FileUri(path), "file://" + std::filesystem::absolute(path).generic_string());
}

TEST_F(DeviceServicesTest, WithoutARendererTheScreenshotIsBlankAndSaysSo) {
    // The blank image still has the screen's size, 1280x720 from the base SetUp, so callers get a
    // usable bitmap. Saving it without a data folder returns an empty path and logs an error.
    const Bitmap image = Screenshot::Capture();
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no renderer"));
    EXPECT_EQ(Screenshot::SaveToDataFolder(image), "") << "no data folder";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no data folder"));
}

TEST_F(DeviceServicesTest, SharingCopiesTheTextAndSavesTheScreenshot) {
    OpenDataFolder();
    engine.AddSystem<NullRenderer>();
    // Sharing does three things in one call: it copies the text, saves a screenshot and records
    // the share with the path of that image.
    EXPECT_TRUE(ShareSheet::ShareScreenshot("Play it: https://example.org"));
    EXPECT_EQ(Clipboard::GetText(), "Play it: https://example.org");
    ASSERT_EQ(ShareSheet::Shares().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(ShareSheet::Shares()[0].imagePath));
}

TEST_F(DeviceServicesTest, SharingWithoutADataFolderStillCopiesTheText) {
    // The result is false because no image could be saved, yet the text is on the clipboard and
    // the share is recorded with an empty path.
    EXPECT_FALSE(ShareSheet::ShareScreenshot("text"));
    EXPECT_EQ(Clipboard::GetText(), "text");
    EXPECT_EQ(ShareSheet::Shares().at(0).imagePath, "");
}

// The first call makes 32 lower-case hex digits and stores them in Prefs; later calls return the
// stored value.
TEST_F(DeviceServicesTest, TheDeviceIdentifierIsMadeOnceAndKept) {
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
    EXPECT_EQ(Prefs::GetString(DeviceInfo::UNIQUE_IDENTIFIER_KEY), id);
}

TEST_F(DeviceServicesTest, AStoredIdentifierWithASeparatorIsReplaced) {
    // A stored identifier containing an underscore is not accepted: a new one of 32 characters
    // takes its place.
    Prefs::SetString(DeviceInfo::UNIQUE_IDENTIFIER_KEY, "abc_def");
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(id.find('_'), std::string::npos);
    EXPECT_EQ(id.size(), 32u);
}

TEST_F(DeviceServicesTest, TheOperatingSystemIsDescribed) {
    // Looks only for a number with a dot, such as 10.0, so the test passes whatever system it runs
    // on.
    EXPECT_TRUE(std::regex_search(DeviceInfo::OperatingSystem(), std::regex("[0-9]+\\.[0-9]+")));
}

}  // namespace
}  // namespace prism
