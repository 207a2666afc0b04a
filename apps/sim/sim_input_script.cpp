/*
 * Parses the text of an input script into actions sorted by time. LoadSimInputScript reads a file
 * up to the size limit and hands it to ParseSimInputScript, which cuts it into lines, reads the
 * time of each and leaves the rest to ParseAction. ParseAction reports a problem as a returned
 * string, empty for success, and the line loop turns that into an exception with the source and
 * line number.
 */
#include "sim_input_script.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "sim_decimal.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {

// SimGestures::Key parses the name again with ParseKeyCode and throws if that fails, so a name
// added here must be known there too.
constexpr std::array<std::string_view, 9> KEYS = {"A", "D", "Space", "W", "Escape", "Return", "LeftArrow", "RightArrow", "UpArrow"};
constexpr std::array<std::string_view, 8> SWIPES = {"left",   "right",   "up",       "down",
                                                    "upleft", "upright", "downleft", "downright"};

// The result is a view into the same characters, so it is valid only as long as the text passed
// in.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <std::size_t N>
bool OneOf(std::string_view value, const std::array<std::string_view, N>& choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// Fills `action` from the text after T, or returns why it cannot.
std::string ParseAction(std::string_view text, SimInputAction& action, Vec2 screen) {
    using Kind = SimInputAction::Kind;
    action.text = std::string(text);
    if (text == "pause") { action.kind = Kind::Pause; return ""; }
    if (text == "resume") { action.kind = Kind::Resume; return ""; }
    if (text == "background") { action.kind = Kind::Background; return ""; }

    // Only the first colon splits, so the argument may hold more of them: "type:a:b" types "a:b".
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return "unknown action \"" + std::string(text) + "\"";
    std::string_view name = text.substr(0, colon);
    std::string_view arg = text.substr(colon + 1);
    action.argument = std::string(arg);
    if (name == "key") {
        action.kind = Kind::Key;
        return OneOf(arg, KEYS) ? "" : "unknown key \"" + std::string(arg) + "\" (A, D, Space, W, Escape, Return, LeftArrow, RightArrow or UpArrow)";
    }
    if (name == "swipe") {
        action.kind = Kind::Swipe;
        return OneOf(arg, SWIPES) ? "" : "unknown swipe direction \"" + std::string(arg) + "\"";
    }
    if (name == "tap") {
        action.kind = Kind::Tap;
        // Without a comma both numbers stay empty, so one check below covers a missing comma and a
        // bad number. Each side is trimmed, so "tap:640, 360" works.
        auto comma = arg.find(',');
        auto x = comma == std::string_view::npos ? std::nullopt : ParseDecimal(std::string(Trim(arg.substr(0, comma))));
        auto y = comma == std::string_view::npos ? std::nullopt : ParseDecimal(std::string(Trim(arg.substr(comma + 1))));
        if (!x || !y) return "tap needs X,Y in pixels, not \"" + std::string(arg) + "\"";
        // The edges count as inside: on a 1280x720 screen 1280,720 is accepted and 1281,0 is not.
        if (*x < 0 || *x > screen.x || *y < 0 || *y > screen.y)
            return "tap " + std::string(arg) + " is outside the " + std::to_string(int(screen.x)) + "x" +
                   std::to_string(int(screen.y)) + " screen";
        action.point = {float(*x), float(*y)};
        return "";
    }
    if (name == "click") {
        action.kind = Kind::Click;
        // The path is trimmed, while the argument of type is not: "type: hi" keeps its leading
        // space.
        action.argument = std::string(Trim(arg));
        return action.argument.empty() ? "click needs an object path" : "";
    }
    if (name == "type") {
        action.kind = Kind::Type;
        return arg.empty() ? "type needs the text to type" : "";
    }
    if (name == "backspace") {
        action.kind = Kind::Backspace;
        auto n = ParseDecimal(std::string(Trim(arg)));
        // The range is tested first so that a huge value never reaches the cast to int. The cast
        // then finds fractions: 2.5 becomes 2, which differs, and is refused.
        if (!n || *n < 1 || *n > 1000 || *n != double(int(*n)))
            return "backspace needs a number of presses from 1 to 1000, not \"" + std::string(arg) + "\"";
        action.count = int(*n);
        return "";
    }
    return "unknown action \"" + std::string(text) + "\"";
}

}  // namespace

std::vector<SimInputAction> ParseSimInputScript(std::string_view text, const std::string& source, Vec2 screen) {
    std::vector<SimInputAction> actions;
    int lineNo = 0;
    // The lineNo test lets an empty text through once; its single empty line is skipped and the
    // result has no actions.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        auto nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.empty() || line.front() == '#') continue;

        auto fail = [&](const std::string& why) {
            throw SimUsageError(source + " line " + std::to_string(lineNo) + ": " + why);
        };
        auto space = line.find_first_of(" \t");
        // The line is already trimmed, so a blank found here has an action after it. "1.5 key:A"
        // splits into "1.5" and "key:A".
        if (space == std::string_view::npos) fail("expected \"T ACTION\", got \"" + std::string(line) + "\"");
        SimInputAction action;
        action.line = lineNo;
        std::string timeText(line.substr(0, space));
        auto time = ParseDecimal(timeText);
        if (!time || *time < 0) fail("the time \"" + timeText + "\" is not a non-negative number of seconds");
        action.time = *time;
        if (std::string why = ParseAction(Trim(line.substr(space)), action, screen); !why.empty()) fail(why);
        actions.push_back(std::move(action));
    }
    // After sorting, the position in the vector no longer tells the script line; action.line still
    // does, for later error messages.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const SimInputAction& a, const SimInputAction& b) { return a.time < b.time; });
    return actions;
}

std::vector<SimInputAction> LoadSimInputScript(const std::string& path, Vec2 screen) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory can succeed on some platforms, hence the separate test; the error_code
    // overload keeps that test from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) throw SimUsageError("cannot read the input file \"" + path + "\"");
    // One byte above the limit tells a full file from an oversized one: 1048576 bytes pass, while
    // a longer file fills all 1048577 and is refused.
    std::string text(MAX_SIM_INPUT_SCRIPT_BYTES + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the fail and eof bits, which is normal here, so only
    // bad() counts as an error.
    if (in.bad()) throw SimUsageError("cannot read the input file \"" + path + "\"");
    text.resize(std::size_t(in.gcount()));
    if (text.size() > MAX_SIM_INPUT_SCRIPT_BYTES)
        throw SimUsageError("the input file \"" + path + "\" is larger than " +
                            std::to_string(MAX_SIM_INPUT_SCRIPT_BYTES) + " bytes; a script is a list of timed actions");
    return ParseSimInputScript(text, path, screen);
}

}  // namespace prism
