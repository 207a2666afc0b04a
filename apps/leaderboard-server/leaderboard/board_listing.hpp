#pragma once
// The rows a read asks for: the board in one of the service's orders, then a
// range of it. Each row keeps its 0-based position in that order.
#include <cstddef>
#include <vector>

#include "leaderboard/board_state.hpp"

namespace prism::leaderboard {

enum class SortOrder {
    Score,       // the board's own order: score high to low
    ScoreAsc,    // the board's order read backwards
    Seconds,     // seconds high to low
    SecondsAsc,  // seconds low to high
    Date,        // newest first
    DateAsc,     // oldest first
};

struct ListedRow {
    const BoardEntry* entry;
    std::size_t index;
};

// `count` 0 means every row from `start` on. The rows point into `board`.
// Ties in the seconds and date orders keep the board's own order.
std::vector<ListedRow> ListRows(const BoardState& board, SortOrder order, std::size_t start = 0, std::size_t count = 0);

}  // namespace prism::leaderboard
