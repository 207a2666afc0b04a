/*
 * Works out writes as data: AddEntry, DeleteEntry and ClearBoard read a BoardState and return a
 * BoardChange, leaving the state untouched. Applied then builds the next state from both, and the
 * BoardState constructor sorts its rows. A change belongs to the state it was worked out from, as
 * the names it bumps out depend on those rows.
 */
#include "leaderboard/board_change.hpp"

#include <algorithm>

namespace prism::leaderboard {

BoardChange AddEntry(const BoardState& board, BoardEntry candidate, std::size_t capacity) {
    BoardChange change;
    const auto& rows = board.Entries();
    std::size_t own = board.IndexOf(candidate.name);
    if (own != BoardState::NOT_FOUND && candidate.score <= rows[own].score) return change;

    // The candidate's row among the other rows (the name's old row aside).
    std::size_t row = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i != own && RanksBefore(rows[i], candidate)) ++row;
    if (row >= capacity) return change;

    // Every other row that now falls below the capacity goes.
    std::size_t shifted = 0;
    // With capacity 3, rows A 90, B 80, C 70 and a new D 85, `row` is 1: A keeps 0, B moves to 2,
    // C to 3 and is removed.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == own) continue;
        std::size_t newRow = shifted < row ? shifted : shifted + 1;
        if (newRow >= capacity) change.removed.push_back(rows[i].name);
        ++shifted;
    }
    change.stored = std::move(candidate);
    return change;
}

BoardChange DeleteEntry(const BoardState& board, std::string_view name) {
    BoardChange change;
    if (board.IndexOf(name) != BoardState::NOT_FOUND) change.removed.emplace_back(name);
    return change;
}

BoardChange ClearBoard(const BoardState& board) {
    BoardChange change;
    change.clear = !board.Entries().empty();
    return change;
}

BoardState Applied(const BoardState& board, const BoardChange& change) {
    std::vector<BoardEntry> rows;
    if (!change.clear) {
        rows.reserve(board.Entries().size() + 1);
        for (const auto& row : board.Entries()) {
            // The stored name's old row goes too, so the new one replaces it and names stay
            // distinct.
            bool goes = std::find(change.removed.begin(), change.removed.end(), row.name) != change.removed.end() ||
                        (change.stored && change.stored->name == row.name);
            if (!goes) rows.push_back(row);
        }
    }
    if (change.stored) rows.push_back(*change.stored);
    return BoardState(std::move(rows), board.Version() + 1);
}

}  // namespace prism::leaderboard
