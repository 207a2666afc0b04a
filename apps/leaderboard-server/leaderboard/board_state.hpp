#pragma once
// A board as it stands after some write: its rows in the board's order
// (RanksBefore) and the number of writes that made it. Never changed once
// built, so readers on many threads share one without locks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "leaderboard/board_entry.hpp"

namespace prism::leaderboard {

class BoardState {
public:
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    BoardState() = default;
    // Sorts the rows; names must be distinct.
    BoardState(std::vector<BoardEntry> entries, std::int64_t version);

    const std::vector<BoardEntry>& Entries() const { return entries; }
    std::int64_t Version() const { return version; }
    // The 0-based row of the name, or NOT_FOUND.
    std::size_t IndexOf(std::string_view name) const;

private:
    std::vector<BoardEntry> entries;
    std::int64_t version = 0;
};

}  // namespace prism::leaderboard
