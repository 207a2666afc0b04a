/*
 * Compares tuples whose scores are swapped between the sides, so higher scores come first.
 */
#include "leaderboard/board_entry.hpp"

#include <tuple>

namespace prism::leaderboard {

bool RanksBefore(const BoardEntry& a, const BoardEntry& b) {
    return std::tie(b.score, a.seconds, a.dateMicros, a.name) < std::tie(a.score, b.seconds, b.dateMicros, b.name);
}

}  // namespace prism::leaderboard
