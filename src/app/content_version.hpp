#pragma once
// The version of the game's content: a hash of every file under content/
// (their paths and bytes), so two builds that would play a seed differently
// never share one. A replay carries it, and is played only by a game with
// the same content.
#include <cstdint>
#include <string>

#include "app/replay.hpp"

namespace prism {

class ContentVersion {
public:
    // Computed once per process; throws std::runtime_error when the content
    // folder cannot be read.
    static uint64_t Hash();
    // Sixteen hexadecimal digits.
    static std::string Text(uint64_t hash);
    // Throws ReplayFormatError, naming both versions, for a replay recorded
    // with other content.
    static void RequireSameContent(const Replay& replay);
};

}  // namespace prism
