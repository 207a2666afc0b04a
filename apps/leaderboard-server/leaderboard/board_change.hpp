#pragma once
// What one write does to a board's stored rows, worked out from the board as
// it stands. The rules live here once; each storage backend only writes the
// change into its tables and the in-memory copy applies the same change, so
// the two can never disagree.
//
// One entry per name, the best kept: a name's second score replaces its row
// only when it is higher (score, seconds, text and date together); a lower or
// equal one changes nothing. A board holds at most `capacity` rows; a better
// row bumps out the lowest, and a row that would rank below all of a full
// board is not stored.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "leaderboard/board_state.hpp"

namespace prism::leaderboard {

struct BoardChange {
    bool clear = false;                // every row goes, before the rest applies
    std::vector<std::string> removed;  // names whose rows go
    std::optional<BoardEntry> stored;  // the row written, new or improved

    bool IsEmpty() const { return !clear && removed.empty() && !stored; }
};

BoardChange AddEntry(const BoardState& board, BoardEntry candidate, std::size_t capacity);
BoardChange DeleteEntry(const BoardState& board, std::string_view name);
BoardChange ClearBoard(const BoardState& board);

// The board after the change; its version is one more.
BoardState Applied(const BoardState& board, const BoardChange& change);

}  // namespace prism::leaderboard
