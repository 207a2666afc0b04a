/*
 * Sorts rows once on construction; RanksBefore leaves no ties between distinct names, so plain
 * sort suffices. IndexOf scans linearly, since order follows rank, not name.
 */
#include "leaderboard/board_state.hpp"

#include <algorithm>

namespace prism::leaderboard {

BoardState::BoardState(std::vector<BoardEntry> rows, std::int64_t version) : entries(std::move(rows)), version(version) {
    std::sort(entries.begin(), entries.end(), RanksBefore);
}

std::size_t BoardState::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return i;
    return NOT_FOUND;
}

}  // namespace prism::leaderboard
