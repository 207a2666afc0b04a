#pragma once
// The in-memory copy of every board that reads are answered from. Each slot
// holds the newest board state seen; a state never replaces a newer one, so
// threads that reload or write the same board at once cannot step it back.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "leaderboard/board_state.hpp"

namespace prism::leaderboard {

class BoardCache {
public:
    explicit BoardCache(std::size_t boards);

    std::shared_ptr<const BoardState> Load(std::size_t board) const;
    // Keeps `state` unless the slot already holds a state of a later version.
    void Offer(std::size_t board, std::shared_ptr<const BoardState> state);

private:
    std::vector<std::atomic<std::shared_ptr<const BoardState>>> slots;
};

}  // namespace prism::leaderboard
