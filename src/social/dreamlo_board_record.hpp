#pragma once
// One entry of a web leaderboard as the service lists it: a line of the
// pipe form "playerName|score|seconds|shortText|dateString". Fields past
// the fifth are ignored; missing ones take their defaults, and a score or
// seconds that is not a 32-bit decimal integer reads as 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace prism {

struct DreamloBoardRecord {
    // The entry's name on the service: the game writes the player id here.
    std::string playerName;
    int32_t score = 0;
    int32_t seconds = 0;
    // The game writes the player's display name here.
    std::string shortText;
    std::string dateString;

    static DreamloBoardRecord FromPipeLine(std::string_view line);
    // A whole decimal integer of 32 bits, spaces around it and a sign
    // allowed; 0 for anything else.
    static int32_t ParseInt32(std::string_view text);

    bool operator==(const DreamloBoardRecord&) const = default;
};

}  // namespace prism
