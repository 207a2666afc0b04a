#pragma once
// One row of a board: the best result a name has reached on it.
#include <cstdint>
#include <string>

namespace prism::leaderboard {

struct BoardEntry {
    std::string name;
    std::int32_t score = 0;
    std::int32_t seconds = 0;
    std::string text;
    // When the entry was last improved: microseconds since 1970-01-01 UTC.
    // Finer than the shown date so that ties between entries of the same
    // second still fall in a fixed order.
    std::int64_t dateMicros = 0;

    bool operator==(const BoardEntry&) const = default;
};

// The board's own order: score high to low, then seconds low to high, then
// the older entry first; the name settles what is left, so every process
// sorts the same rows the same way.
bool RanksBefore(const BoardEntry& a, const BoardEntry& b);

}  // namespace prism::leaderboard
