/*
 * Checks how the text of an input script becomes a list of timed actions, and how bad input is
 * refused. Most tests hand a string to ParseSimInputScript along with a name to use in messages;
 * the last two go through LoadSimInputScript and real paths. Every refusal must be a
 * SimUsageError, whose text is searched for the part that tells the user what to mend.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sim_input_script.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {

using Kind = SimInputAction::Kind;

TEST(SimInputScript, ParsesTheWholeGrammarInTimeOrder) {
    // Deliberately out of time order, with a comment, an empty line, a line of blanks, a CRLF
    // ending, a tab as separator and no newline at the end.
    const char* script =
        "# a comment\n"
        "\n"
        "2.5 key:Space\r\n"
        "0 key:A\n"
        "   \t\n"
        "1 swipe:downleft\n"
        "1 tap:640,360.5\n"
        "3 pause\n"
        "4 resume\n"
        "5 background\n"
        "6 click:Canvas/Pause Panel/Resume\n"
        "7\tkey:Escape";
    auto actions = ParseSimInputScript(script, "s.txt");
    // Fatal on a wrong count, because the loop below indexes the expected table by the position of
    // each action.
    ASSERT_EQ(actions.size(), 9u);
    struct Expected {
        double time;
        Kind kind;
        const char* argument;
        int line;
    };
    const Expected expected[] = {
        {0, Kind::Key, "A", 4},         {1, Kind::Swipe, "downleft", 6},
        {1, Kind::Tap, "640,360.5", 7}, {2.5, Kind::Key, "Space", 3},
        {3, Kind::Pause, "", 8},        {4, Kind::Resume, "", 9},
        {5, Kind::Background, "", 10},  {6, Kind::Click, "Canvas/Pause Panel/Resume", 11},
        {7, Kind::Key, "Escape", 12},
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_DOUBLE_EQ(actions[i].time, expected[i].time) << i;
        EXPECT_EQ(actions[i].kind, expected[i].kind) << i;
        EXPECT_EQ(actions[i].argument, expected[i].argument) << i;
        EXPECT_EQ(actions[i].line, expected[i].line) << i;
    }
    EXPECT_FLOAT_EQ(actions[2].point.x, 640);
    EXPECT_FLOAT_EQ(actions[2].point.y, 360.5f);
    // The text is the action without its time, and without the carriage return that ended its
    // line.
    EXPECT_EQ(actions[3].text, "key:Space");
    for (const char* dir : {"left", "right", "up", "down", "upleft", "upright", "downleft", "downright"})
        EXPECT_EQ(ParseSimInputScript(std::string("0 swipe:") + dir, "s").size(), 1u) << dir;
    EXPECT_TRUE(ParseSimInputScript("", "s").empty());
}

TEST(SimInputScript, AMalformedLineNamesItsNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    const Case cases[] = {
        {"pause", "expected \"T ACTION\""},
        {"x pause", "the time \"x\""},
        {"-1 pause", "the time \"-1\""},
        {"1 jump", "unknown action \"jump\""},
        {"1 Pause", "unknown action"},
        {"1 key:Q", "unknown key \"Q\""},
        {"1 key:", "unknown key"},
        {"1 swipe:sideways", "unknown swipe direction"},
        {"1 tap:10", "tap needs X,Y"},
        {"1 tap:a,b", "tap needs X,Y"},
        {"1 tap:1281,5", "outside the 1280x720 screen"},
        {"1 tap:5,-1", "outside the 1280x720 screen"},
        {"1 click:", "click needs an object path"},
        {"1 pause now", "unknown action"},
    };
    for (const auto& c : cases) {
        std::string script = std::string("# header\n0 pause\n") + c.line + "\n1 resume\n";
        try {
            ParseSimInputScript(script, "in.txt");
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const SimUsageError& e) {
            std::string what = e.what();
            // rfind from position 0 matches only at the start, so this says that the message
            // begins with the name and the line.
            EXPECT_EQ(what.rfind("in.txt line 3: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
}

TEST(SimInputScript, ATapLiesOnTheScreenOfTheRun) {
    EXPECT_EQ(ParseSimInputScript("1 tap:1900,1000", "s", {1920, 1080}).size(), 1u);
    // The far edge belongs to the screen: 800,600 is taken on an 800x600 screen.
    EXPECT_EQ(ParseSimInputScript("1 tap:800,600", "s", {800, 600}).size(), 1u);
    try {
        ParseSimInputScript("1 tap:1000,300", "s", {800, 600});
        ADD_FAILURE() << "a tap beside an 800x600 screen was taken";
    } catch (const SimUsageError& e) {
        EXPECT_NE(std::string(e.what()).find("outside the 800x600 screen"), std::string::npos) << e.what();
    }
}

TEST(SimInputScript, AnUnreadableFileIsAUsageError) {
    EXPECT_THROW(LoadSimInputScript("/nonexistent/input.txt"), SimUsageError);
    // A directory may open like a file and fail only when it is read, so both failures are
    // covered.
    EXPECT_THROW(LoadSimInputScript("/"), SimUsageError);
}

// A device that never ends used to be read until the process ran out of memory.
TEST(SimInputScript, AFileLargerThanAnyScriptIsRefusedBeforeItIsReadWhole) {
    // The process id keeps test processes that run side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("prism-script-" + std::to_string(getpid()));
    std::string text = "0.5 pause\n";
    while (text.size() < MAX_SIM_INPUT_SCRIPT_BYTES) text += "# a comment line to make the script long\n";
    // The loop overshoots the limit, and this cuts the text back to exactly that size. The cut
    // falls inside the last comment line, 32 characters in, so the script still holds one valid
    // action.
    text.resize(MAX_SIM_INPUT_SCRIPT_BYTES);
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(LoadSimInputScript(path.string()).size(), 1u) << "the largest script there may be";
    // One byte more than the limit is enough to be refused.
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
    // The size on disk of /dev/zero says nothing about how much it yields, so a check of the file
    // size alone would not stop it.
    for (const std::string& file : {path.string(), std::string("/dev/zero")}) {
        try {
            LoadSimInputScript(file);
            ADD_FAILURE() << "read " << file;
        } catch (const SimUsageError& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + file + "\" is larger than 1048576 bytes"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace prism
