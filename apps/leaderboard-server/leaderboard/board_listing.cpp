/*
 * Sorts pointers to the board's entries rather than copies, then cuts out the asked range and
 * numbers each row by its place in the full order. Entries already stand in score order, which is
 * why Score does nothing and the stable sorts keep that order among ties.
 */
#include "leaderboard/board_listing.hpp"

#include <algorithm>

namespace prism::leaderboard {

std::vector<ListedRow> ListRows(const BoardState& board, SortOrder order, std::size_t start, std::size_t count) {
    const auto& entries = board.Entries();
    std::vector<const BoardEntry*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries) sorted.push_back(&entry);
    switch (order) {
        case SortOrder::Score:
            break;
        case SortOrder::ScoreAsc:
            // Reversing turns ties around too: among equal scores the entry with more seconds
            // comes first.
            std::reverse(sorted.begin(), sorted.end());
            break;
        case SortOrder::Seconds:
            std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->seconds > b->seconds; });
            break;
        case SortOrder::SecondsAsc:
            std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->seconds < b->seconds; });
            break;
        case SortOrder::Date:
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](auto* a, auto* b) { return a->dateMicros > b->dateMicros; });
            break;
        case SortOrder::DateAsc:
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](auto* a, auto* b) { return a->dateMicros < b->dateMicros; });
            break;
    }
    std::vector<ListedRow> rows;
    if (start >= sorted.size()) return rows;
    // Comparing `count` with what is left avoids overflow in start + count. With 10 rows, start 8
    // and count 5, 5 > 2 gives end 10.
    std::size_t end = count == 0 || count > sorted.size() - start ? sorted.size() : start + count;
    rows.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) rows.push_back({sorted[i], i});
    return rows;
}

}  // namespace prism::leaderboard
