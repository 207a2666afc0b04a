/*
 * Checks how the desktop edition reads its command line, where it keeps its data and how the ads
 * flag becomes a stored choice. ParseDesktopOptions either fills a DesktopOptions, leaving flags
 * that were not given empty or at their defaults, or throws a DesktopUsageError whose text names
 * the flag. DesktopApp adds what depends on the machine: a sample count from the OpenGL version
 * string and a data folder from the environment. The last two tests change state shared by the
 * whole process, so they put it back or clear it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "desktop_app.hpp"
#include "desktop_options.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

TEST(DesktopOptions, DefaultsAndEveryFlag) {
    DesktopOptions d = ParseDesktopOptions({});
    EXPECT_FALSE(d.dataDir);
    EXPECT_FALSE(d.seed);
    EXPECT_FALSE(d.screenshot);
    EXPECT_EQ(d.width, 1280);
    EXPECT_EQ(d.height, 720);
    EXPECT_FALSE(d.fullscreen);
    EXPECT_FALSE(d.leaderboard);
    EXPECT_EQ(d.ads, DesktopOptions::Ads::Kept);
    EXPECT_FALSE(d.msaa);
    EXPECT_EQ(ParseDesktopOptions({"--msaa", "1"}).msaa, 1);
    // With no --msaa the count follows the driver: llvmpipe draws on the processor, where extra
    // samples are costly, so it gets a single one.
    EXPECT_EQ(DesktopApp::DefaultMultisample("OpenGL 4.6 NVIDIA 535"), DesktopOptions::DEFAULT_MSAA);
    EXPECT_EQ(DesktopApp::DefaultMultisample("OpenGL 4.5 (Core Profile) Mesa 22.3.6 (llvmpipe (LLVM 15.0.6))"), 1);
    EXPECT_EQ(ParseDesktopOptions({"--ads", "test"}).ads, DesktopOptions::Ads::Test);
    EXPECT_EQ(ParseDesktopOptions({"--ads", "none"}).ads, DesktopOptions::Ads::None);
    EXPECT_FALSE(d.scene);

    DesktopOptions o = ParseDesktopOptions({"--data", "/tmp/p", "--seed", "42", "--scene", "CheckPoint", "--width", "800", "--height", "600",
                                            "--fullscreen", "--screenshot", "shot.png", "--screenshot-after", "2.5",
                                            "--leaderboard", "http://127.0.0.1:9999/lb/"});
    EXPECT_EQ(*o.leaderboard, "http://127.0.0.1:9999/lb/");
    EXPECT_EQ(*o.dataDir, "/tmp/p");
    EXPECT_EQ(*o.scene, "CheckPoint");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(*o.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);
    EXPECT_TRUE(ParseDesktopOptions({"--help"}).help);
}

TEST(DesktopOptions, BadCallsNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // A flag with no value and one with an empty value have separate messages. "7x" shows that the
    // whole text must be a number. NaN compares false with any limit, so a bare "less than zero"
    // test would let it through. The bad times come with --screenshot, so that they fail for the
    // number and not for the missing flag.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"--ads", "real"}, "--ads needs test or none"},
        {{"--msaa", "0"}, "--msaa needs 1 to 16 samples"},
        {{"--data"}, "--data needs a value"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--seed", "-3"}, "--seed needs a number"},
        {{"--seed", "7x"}, "--seed needs a number"},
        {{"--width", "10"}, "--width needs at least 64"},
        {{"--height", "tall"}, "--height needs a number"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png", "--screenshot-after", "-1"}, "--screenshot-after needs a number of seconds"},
        {{"--screenshot", "a.png", "--screenshot-after", "nan"}, "--screenshot-after needs a number of seconds"},
        {{"--screenshot-after", "3"}, "--screenshot-after needs --screenshot"},
        {{"--leaderboard", "http://127.0.0.1:8420"}, "--leaderboard needs an http:// or https:// base URL ending in /lb/"},
    };
    for (const auto& c : cases) {
        try {
            ParseDesktopOptions(c.args);
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const DesktopUsageError& e) {
            // A substring is enough, which leaves the rest of the message free to change.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(DesktopOptions, TheStoreLivesInTheUsersDataFolder) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv and unsetenv may invalidate the pointer getenv returned.
    // Afterwards savedXdg serves just to tell whether the variable was set at all.
    const std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(DesktopApp::DefaultDataDir(), std::filesystem::path("/data/home/prismrun"));
    unsetenv("XDG_DATA_HOME");
    // The fallback lies under HOME, so it can be checked only where HOME is set and not empty.
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(DesktopApp::DefaultDataDir(), std::filesystem::path(home) / ".local/share/prismrun");
    }
    if (savedXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(DesktopAds, TheFirstLaunchIsTheNoAdsVersionAndTheCommandLineSwitchesTestAds) {
    // A new store holds no earlier choice, which is what makes the first entry a first launch.
    Prefs::SetCurrent(std::make_shared<MemoryStore>());
    using Ads = DesktopOptions::Ads;
    // The launches share one store and depend on their order: Kept gives true, then false after
    // Test, then true after None.
    const struct {
        Ads choice;
        bool noAds;
        const char* what;
    } launches[] = {
        {Ads::Kept, true, "a first launch shows no ads"},
        {Ads::Test, false, "--ads test shows the test networks"},
        {Ads::Kept, false, "a later launch keeps the choice"},
        {Ads::None, true, "--ads none hides them again"},
        {Ads::Kept, true, "and that is kept too"},
    };
    for (const auto& launch : launches) {
        DesktopApp::ApplyAdsChoice(launch.choice);
        EXPECT_EQ(AdManager::IsNoAdVersion(), launch.noAds) << launch.what;
    }
    Prefs::SetCurrent(nullptr);
}

}  // namespace
}  // namespace prism
