/*
 * Turns the command-line arguments into a SimOptions. ParseSimOptions walks them once from left to
 * right through an ArgReader, and each flag's branch takes and checks its own value, throwing
 * SimUsageError at the first bad one. Rules that involve two flags are checked after the loop,
 * because flags may come in any order. What is not given keeps the default from SimOptions.
 */
#include "sim_options.hpp"

#include <charconv>
#include <cmath>
#include <sstream>
#include <tuple>
#include <utility>

#include "sim_decimal.hpp"
#include "sim_usage_error.hpp"
#include "social/dreamlo_board_client.hpp"

namespace prism {

// The defaults and limits in this text are typed by hand, while the ones in force are the
// SimOptions initialisers and the constants beside them. Change both together.
const char* const SIM_USAGE =
    "usage: prismrun-sim [--scene NAME] [--edition desktop|phone] [--seed N] [--data DIR] [--frame-dt S]\n"
    "                    [--seconds S]"
    " [--until-over] [--after-over S] [--input FILE] [--trace] [--ads fill|nofill]\n"
    "                    [--autoplay] [--level LABEL] [--clock-offset S] [--diamonds R,Y,B]\n"
    "                    [--screen WxH] [--screenshot FILE [--screenshot-after S]]\n"
    "                    [--social web|game-service|none] [--leaderboard URL]\n"
    "                    [--record FILE] [--replay FILE]\n"
    "Runs the game headless and prints a JSON report on stdout (its members: docs/sim-report.md).\n"
    "Times are game seconds of the sim's clock, which keeps running while the game is paused.\n"
    "  --scene NAME     scene to start in (default Entry, which leads to Home); the shared\n"
    "                   objects exist first\n"
    "  --edition E      desktop (default) or phone: which social service a launch activates\n"
    "  --seed N         seed of the game's random source (default 1)\n"
    "  --data DIR       folder of the store file (default: a temporary folder removed at exit)\n"
    "  --frame-dt S     frame time, above 0 and at most 1 (default 1/60)\n"
    "  --seconds S      seconds to run (default 60)\n"
    "  --until-over     stop at the end of the frame in which the game state becomes Over\n"
    "  --after-over S   run S more seconds after Over (implies --until-over)\n"
    "  --input FILE     timed actions, one 'T ACTION' a line:\n"
    "                   key:A|D|Space|W|Escape|Return|LeftArrow|RightArrow|UpArrow,\n"
    "                   swipe:left|right|up|down|upleft|upright|downleft|downright, tap:X,Y\n"
    "                   (pixels from the bottom left of the screen), pause, resume, background,\n"
    "                   click:PATH (a button's object path), type:TEXT and backspace:N (in the\n"
    "                   input field shown)\n"
    "  --trace          add the \"events\" array and the player's \"triggers\" to the report\n"
    "  --clock-offset S shift the wall clock by S seconds (may be negative, at most 1e10 either\n"
    "                   way), to play a later launch\n"
    "  --autoplay       the built-in player plays: it reads the road ahead and presses keys;\n"
    "                   with --until-over it lets go after --seconds, so the run ends\n"
    "  --level LABEL    in the CheckPoint scene: press that level's button and Start once the\n"
    "                   selection screen is up (with --autoplay, the autoplay then plays it)\n"
    "  --diamonds R,Y,B set the stored red, yellow and blue diamonds before the run\n"
    "  --ads fill|nofill  whether the test ad networks fill their ad requests (default fill)\n"
    "  --social web|game-service|none  the social service active from start-up on, whatever the\n"
    "                   edition's launch activates (default: the edition's, the web leaderboard\n"
    "                   or on the phone the test game service), signed in\n"
    "  --leaderboard URL  the web leaderboard's base URL, ending in /lb/ (such as a local\n"
    "                   prismrun-leaderboard's http://127.0.0.1:PORT/lb/); without it the run\n"
    "                   is offline: every request fails at once\n"
    "  --screen WxH     the screen's size in pixels (default 1280x720), each side from 64 to 7680:\n"
    "                   the UI is laid out for it, taps are in it, the screenshot has it\n"
    "  --screenshot FILE  write the frame at --screenshot-after S (default 5) as a PNG of the screen,\n"
    "                   drawn offscreen by OpenGL (a shorter run: its last frame); a build\n"
    "                   without OpenGL exits 1\n"
    "  --record FILE    write the run's replay to FILE at the end (the game scene's run, or the\n"
    "                   last one the run left; in CheckPoint, the level's run from its start)\n"
    "  --replay FILE    play a recorded run: its scene at its frame time, with its requests,\n"
    "                   until Over (a level's run starts that level at once); a replay of\n"
    "                   other content is refused (exit 2)\n";

namespace {

// Stream formatting keeps the limits short in messages: 1 prints as "1" and 1e10 as "1e+10", where
// std::to_string would add six decimals.
std::string Shown(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// A cursor over the arguments that only moves forward. It holds a reference to the vector, and the
// strings it returns are references into it, so the vector must outlive the reader and stay
// unchanged meanwhile.
class ArgReader {
public:
    explicit ArgReader(const std::vector<std::string>& a) : args(a) {}
    bool More() const { return next < args.size(); }
    // There is no bounds check here: callers must have seen More() return true first.
    const std::string& Take() { return args[next++]; }
    // Whatever comes next is taken as the value, even when it starts with a dash. That lets
    // "--clock-offset -60" work, and it also means "--scene --trace" names a scene "--trace".
    const std::string& Value(const std::string& flag) {
        if (!More()) throw SimUsageError(flag + " needs a value");
        return Take();
    }
    // Zero is the caller's choice: a run of 0 seconds is accepted, but a frame of 0 seconds would
    // never move the clock.
    double Seconds(const std::string& flag, bool allowZero) {
        const std::string& text = Value(flag);
        auto v = ParseDecimal(text);
        if (!v || *v < 0 || (!allowZero && *v == 0))
            throw SimUsageError(flag + " needs a " + (allowZero ? "non-negative" : "positive") +
                                " number of seconds, not \"" + text + "\"");
        return *v;
    }
    uint64_t Unsigned(const std::string& flag) {
        const std::string& text = Value(flag);
        uint64_t v = 0;
        const char* end = text.data() + text.size();
        // from_chars takes no leading blanks or plus sign, and for an unsigned type no minus
        // either. It stops at the first character that is not a digit, so "12x" leaves ptr short
        // of the end and is refused; 18446744073709551616 is one too large and sets ec.
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        if (text.empty() || ec != std::errc() || ptr != end)
            throw SimUsageError(flag + " needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"");
        return v;
    }

private:
    const std::vector<std::string>& args;
    std::size_t next = 0;
};

// "WxH": two whole numbers within the screen sizes the sim takes.
std::pair<int, int> ParseScreen(const std::string& text) {
    int size[2] = {0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // With "1280x720" the first pass reads 1280 and must stop on the 'x'; the second starts after
    // it, reads 720 and must stop at the end. So "1280", "1280x" and "1280x720x" are all refused.
    for (int i = 0; i < 2; ++i) {
        auto [ptr, ec] = std::from_chars(at, end, size[i]);
        // The end is tested before *ptr is read, so a text that stops after the first number is
        // not looked at past its end.
        const bool ok = ec == std::errc() && ptr != at && size[i] >= MIN_SCREEN_SIDE && size[i] <= MAX_SCREEN_SIDE &&
                        (i == 1 ? ptr == end : ptr != end && *ptr == 'x');
        if (!ok)
            throw SimUsageError("--screen needs WIDTHxHEIGHT in pixels, each from " + std::to_string(MIN_SCREEN_SIDE) +
                                " to " + std::to_string(MAX_SCREEN_SIDE) + ", not \"" + text + "\"");
        at = ptr + 1;
    }
    return {size[0], size[1]};
}

// "R,Y,B": three whole numbers from 0 up.
std::array<int, 3> ParseDiamonds(const std::string& text) {
    // "5,0,12" gives {5, 0, 12}. The first two numbers must be followed by a comma and the last by
    // the end of the text, so "1,2" fails at its second number and "1,2,3,4" at its third.
    std::array<int, 3> counts{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto [ptr, ec] = std::from_chars(at, end, counts[i]);
        const bool last = i + 1 == counts.size();
        // The sign needs its own test because from_chars reads "-1" into an int without an error.
        if (ec != std::errc() || ptr == at || counts[i] < 0 || (last ? ptr != end : ptr == end || *ptr != ','))
            throw SimUsageError("--diamonds needs three whole numbers from 0 up, as R,Y,B, not \"" + text + "\"");
        at = ptr + 1;
    }
    return counts;
}

}  // namespace

// A flag given twice keeps its last value, since each branch simply assigns. The options are
// returned only if everything parsed, so a caller never sees a half-filled set.
SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    ArgReader r(args);
    // screenshotAfter has a default of 5, so its value cannot show whether the flag was given;
    // this records it for the check at the end.
    bool screenshotAfterGiven = false;
    while (r.More()) {
        // The reference points into args, not into the reader, so it still names the flag after
        // Value has moved on.
        const std::string& flag = r.Take();
        if (flag == "--scene") {
            o.scene = r.Value(flag);
            if (o.scene.empty()) throw SimUsageError("--scene needs a scene name");
        } else if (flag == "--edition") {
            const std::string& value = r.Value(flag);
            if (value == "desktop")
                o.edition = GameEdition::Edition::Desktop;
            else if (value == "phone")
                o.edition = GameEdition::Edition::Phone;
            else
                throw SimUsageError("--edition needs desktop or phone, not \"" + value + "\"");
        } else if (flag == "--seed") {
            o.seed = r.Unsigned(flag);
        } else if (flag == "--data") {
            o.dataDir = r.Value(flag);
            if (o.dataDir->empty()) throw SimUsageError("--data needs a folder");
        } else if (flag == "--frame-dt") {
            o.frameDt = r.Seconds(flag, false);
            // Seconds has already refused zero and negative values, so only the upper limit is
            // left: 1 is accepted and 1.5 is not.
            if (o.frameDt > MAX_FRAME_DT)
                throw SimUsageError("--frame-dt needs a positive number of seconds up to " + Shown(MAX_FRAME_DT) +
                                    ", not " + Shown(o.frameDt));
        } else if (flag == "--seconds") {
            o.seconds = r.Seconds(flag, true);
        } else if (flag == "--until-over") {
            o.untilOver = true;
        } else if (flag == "--after-over") {
            // Nothing sets untilOver back to false, so a --until-over before or after this flag
            // makes no difference.
            o.afterOver = r.Seconds(flag, true);
            o.untilOver = true;
        } else if (flag == "--input") {
            o.inputFile = r.Value(flag);
        } else if (flag == "--trace") {
            o.trace = true;
        } else if (flag == "--screen") {
            // ParseScreen throws before anything is assigned, so width and height change together
            // or not at all.
            std::tie(o.screenWidth, o.screenHeight) = ParseScreen(r.Value(flag));
        } else if (flag == "--screenshot") {
            o.screenshot = r.Value(flag);
            if (o.screenshot->empty()) throw SimUsageError("--screenshot needs a file name");
        } else if (flag == "--screenshot-after") {
            o.screenshotAfter = r.Seconds(flag, true);
            screenshotAfterGiven = true;
        } else if (flag == "--clock-offset") {
            const std::string& text = r.Value(flag);
            auto offset = ParseDecimal(text);
            // The absolute value applies one limit to both directions: 86400 moves the clock a day
            // ahead, -86400 a day back.
            if (!offset || std::abs(*offset) > MAX_CLOCK_OFFSET)
                throw SimUsageError("--clock-offset needs a number of seconds from -" + Shown(MAX_CLOCK_OFFSET) +
                                    " to " + Shown(MAX_CLOCK_OFFSET) + ", not \"" + text + "\"");
            o.clockOffset = *offset;
        } else if (flag == "--level") {
            o.level = r.Value(flag);
            if (o.level->empty()) throw SimUsageError("--level needs a level's label");
        } else if (flag == "--diamonds") {
            // Once given, this is a value even for "0,0,0", which differs from leaving the flag
            // out: then the optional stays empty.
            o.diamonds = ParseDiamonds(r.Value(flag));
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--ads") {
            const std::string& value = r.Value(flag);
            // The check comes first because the comparison below would turn any other word into
            // false, the same as nofill.
            if (value != "fill" && value != "nofill")
                throw SimUsageError("--ads needs fill or nofill, not \"" + value + "\"");
            o.adsFill = value == "fill";
        } else if (flag == "--social") {
            // The word is stored before it is checked, which does no harm because a throw discards
            // the options being built.
            o.social = r.Value(flag);
            if (*o.social != "web" && *o.social != "game-service" && *o.social != "none")
                throw SimUsageError("--social needs web, game-service or none, not \"" + *o.social + "\"");
        } else if (flag == "--leaderboard") {
            o.leaderboard = r.Value(flag);
            // The base URL has to be complete because SimNetClient picks live requests by whether
            // their URL starts with the base it was given.
            if (!DreamloBoardClient::IsServiceBaseUrl(*o.leaderboard))
                throw SimUsageError("--leaderboard needs an http:// or https:// base URL ending in /lb/, not \"" +
                                    *o.leaderboard + "\"");
        } else if (flag == "--record") {
            o.record = r.Value(flag);
            if (o.record->empty()) throw SimUsageError("--record needs a file name");
        } else if (flag == "--replay") {
            // Only the name is kept here. The file is not opened while parsing, so a missing or
            // unreadable one is not reported at this point.
            o.replay = r.Value(flag);
            if (o.replay->empty()) throw SimUsageError("--replay needs a file name");
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so a bad flag later on the line still throws and the
            // caller sees help set only when the whole line is valid.
            o.help = true;
        } else {
            // Bare words end up here too, as no positional arguments are taken.
            throw SimUsageError("unknown flag \"" + flag + "\" (see --help)");
        }
    }
    // An input script may still click (pause, the watch's buttons): the recorded requests replace its keys.
    if (o.replay && (o.autoplay || o.record))
        throw SimUsageError("--replay plays the recorded requests: it takes no --autoplay or --record");
    // This has to wait for the end of the loop: "--screenshot-after 2 --screenshot a.png" is valid
    // although the file name comes second.
    if (screenshotAfterGiven && !o.screenshot) throw SimUsageError("--screenshot-after needs --screenshot FILE");
    return o;
}

}  // namespace prism
