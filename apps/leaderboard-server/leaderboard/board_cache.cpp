#include "leaderboard/board_cache.hpp"

namespace prism::leaderboard {

BoardCache::BoardCache(std::size_t boards) : slots(boards) {
    // Version -1 stands for "not loaded yet": any loaded state replaces it.
    for (auto& slot : slots) slot.store(std::make_shared<const BoardState>(std::vector<BoardEntry>{}, -1));
}

std::shared_ptr<const BoardState> BoardCache::Load(std::size_t board) const { return slots[board].load(); }

void BoardCache::Offer(std::size_t board, std::shared_ptr<const BoardState> state) {
    auto current = slots[board].load();
    while (current->Version() < state->Version() && !slots[board].compare_exchange_weak(current, state)) {
    }
}

}  // namespace prism::leaderboard
