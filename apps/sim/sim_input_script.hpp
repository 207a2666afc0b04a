#pragma once
// The sim's input script: one timed action a line, "T ACTION", T the game
// time in seconds. '#' lines and empty lines are ignored. Actions:
//   key:A | key:D | key:Space | key:Escape | key:Return | key:LeftArrow | key:RightArrow
//   swipe:left|right|up|down|upleft|upright|downleft|downright
//   tap:X,Y   (pixels from the bottom-left corner of the screen)
//   pause | resume | background
//   click:PATH   (object path of a UI button; may contain spaces)
//   type:TEXT    (typed into the input field shown, which takes the
//                keyboard as a tap on it would; TEXT may contain spaces)
//   backspace:N  (N presses of Backspace in that input field)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

struct SimInputAction {
    enum class Kind { Key, Swipe, Tap, Pause, Resume, Background, Click, Type, Backspace };

    double time = 0;
    Kind kind = Kind::Pause;
    // The key name, swipe direction or object path.
    std::string argument;
    Vec2 point;  // tap position
    int count = 0;  // backspace presses
    int line = 0;
    // As written in the script ("key:A").
    std::string text;
};

// The sim's screen unless --screen gives another.
inline constexpr float SIM_SCREEN_WIDTH = 1280;
inline constexpr float SIM_SCREEN_HEIGHT = 720;
inline constexpr Vec2 SIM_SCREEN{SIM_SCREEN_WIDTH, SIM_SCREEN_HEIGHT};

// In time order (equal times keep their script order). Throws SimUsageError
// "<source> line N: <why>" for the first malformed line; a tap must lie on
// a screen of `screen` pixels.
std::vector<SimInputAction> ParseSimInputScript(std::string_view text, const std::string& source,
                                                Vec2 screen = SIM_SCREEN);

// A script is a list of timed actions: anything larger is not one (a device
// such as /dev/zero, a wrong file) and is refused before it is read whole.
inline constexpr std::size_t MAX_SIM_INPUT_SCRIPT_BYTES = 1 << 20;

// Reads and parses a script file; an unreadable file, or one larger than
// MAX_SIM_INPUT_SCRIPT_BYTES, throws SimUsageError.
std::vector<SimInputAction> LoadSimInputScript(const std::string& path, Vec2 screen = SIM_SCREEN);

}  // namespace prism
