/*
 * Checks the step from command-line words to SimOptions: the defaults, the values each flag sets,
 * and the refusals. ParseSimOptions either returns a full set of options or throws a
 * SimUsageError, and the tests look for a fragment of its message, so the rest of the wording may
 * change. The last test takes the flag names from the help text itself, which ties SIM_USAGE to
 * the parser.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "sim_options.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {

TEST(SimOptions, Defaults) {
    SimOptions o = ParseSimOptions({});
    EXPECT_EQ(o.scene, "Entry");
    EXPECT_EQ(o.seed, 1u);
    // dataDir and inputFile are optionals: empty means the flag was not given, which is not the
    // same as an empty value.
    EXPECT_FALSE(o.dataDir);
    EXPECT_DOUBLE_EQ(o.frameDt, 1.0 / 60);
    EXPECT_DOUBLE_EQ(o.seconds, 60);
    EXPECT_FALSE(o.untilOver);
    EXPECT_FALSE(o.inputFile);
    EXPECT_FALSE(o.trace);
    EXPECT_EQ(o.edition, GameEdition::Edition::Desktop);
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
}

TEST(SimOptions, EveryFlag) {
    // The seed is the largest unsigned 64-bit number, 2^64 - 1, so a parser that went through a
    // signed or floating-point type would lose it.
    SimOptions o = ParseSimOptions({"--scene", "MainGame", "--seed", "18446744073709551615", "--data", "/tmp/d",
                                    "--frame-dt", "0.02", "--seconds", "0", "--after-over", "1.5", "--input",
                                    "in.txt", "--trace"});
    EXPECT_EQ(o.scene, "MainGame");
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_DOUBLE_EQ(o.frameDt, 0.02);
    // A run of zero seconds is allowed, while a frame step of zero is refused below.
    EXPECT_DOUBLE_EQ(o.seconds, 0);
    EXPECT_TRUE(o.untilOver) << "--after-over implies --until-over";
    EXPECT_DOUBLE_EQ(o.afterOver, 1.5);
    EXPECT_EQ(*o.inputFile, "in.txt");
    EXPECT_TRUE(o.trace);
    EXPECT_TRUE(ParseSimOptions({"--until-over"}).untilOver);
    EXPECT_EQ(ParseSimOptions({"--edition", "phone"}).edition, GameEdition::Edition::Phone);
    EXPECT_EQ(ParseSimOptions({"--edition", "desktop"}).edition, GameEdition::Edition::Desktop);
    const SimOptions small = ParseSimOptions({"--screen", "800x600"});
    EXPECT_EQ(small.screenWidth, 800);
    EXPECT_EQ(small.screenHeight, 600);
}

TEST(SimOptions, BadCallsNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Several cases sit just past a limit: 63 and 7681 pixels are one outside 64 to 7680, and the
    // seed of twenty nines does not fit in 64 bits. Others, such as "5s" and "800x600x2", start
    // well, so the parser has to use up the whole word and not stop at the first valid part.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"scene"}, "unknown flag \"scene\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--seconds", "abc"}, "--seconds needs a non-negative"},
        {{"--seconds", "-2"}, "--seconds needs a non-negative"},
        {{"--seconds", "inf"}, "--seconds needs a non-negative"},
        {{"--seconds", "5s"}, "--seconds needs a non-negative"},
        {{"--frame-dt", "0"}, "--frame-dt needs a positive"},
        {{"--frame-dt", "nan"}, "--frame-dt needs a positive"},
        // Beyond these the tick arithmetic of the clock would overflow.
        {{"--frame-dt", "1e30"}, "--frame-dt needs a positive number of seconds up to 1, not 1e+30"},
        {{"--frame-dt", "1.5"}, "up to 1, not 1.5"},
        {{"--clock-offset", "9e11"}, "--clock-offset needs a number of seconds from -1e+10 to 1e+10, not \"9e11\""},
        {{"--clock-offset", "-1e11"}, "from -1e+10 to 1e+10"},
        {{"--clock-offset", "nan"}, "--clock-offset needs a number of seconds"},
        {{"--after-over"}, "--after-over needs a value"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--edition", "tablet"}, "--edition needs desktop or phone, not \"tablet\""},
        {{"--edition"}, "--edition needs a value"},
        {{"--screen", "800"}, "--screen needs WIDTHxHEIGHT in pixels, each from 64 to 7680, not \"800\""},
        {{"--screen", "800x"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "800x600x2"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "63x600"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "800x7681"}, "--screen needs WIDTHxHEIGHT"},
        {{"--screen", "-800x600"}, "--screen needs WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        try {
            ParseSimOptions(c.args);
            // Reached only when nothing was thrown; a case that is wrongly accepted would
            // otherwise pass in silence.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const SimUsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

// Tools read --help for the flags; a flag it names must be one the sim takes.
TEST(SimOptions, EveryFlagTheHelpNamesIsTaken) {
    const std::string usage = SIM_USAGE;
    const std::regex flag("--[a-z][a-z-]*");
    int named = 0;
    for (std::sregex_iterator m(usage.begin(), usage.end(), flag), end; m != end; ++m, ++named) {
        const std::string name = m->str();
        try {
            // The "1" serves flags that need a value. For a switch it is left over and may itself
            // be refused as an unknown flag, and other flags may reject it as a value, so only an
            // error that calls this very name unknown counts as a failure.
            ParseSimOptions({name, "1"});
        } catch (const SimUsageError& e) {
            EXPECT_EQ(std::string(e.what()).find("unknown flag \"" + name + "\""), std::string::npos) << e.what();
        }
    }
    // Guards against a loop that finds nothing: if the help were empty or the pattern stopped
    // matching, the test would pass without checking a flag. Repeated mentions count each time.
    EXPECT_GT(named, 14);
}

}  // namespace
}  // namespace prism
