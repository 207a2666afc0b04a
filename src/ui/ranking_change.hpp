#pragma once
// What the game-over screen shows of the player's rank after a run, from the
// rank cached before it and the rank loaded after it (ranks are 1-based; 0
// or below means none): only a positive new rank is cached, and the text
// shows the new rank with its change when both are known. A fall is green
// with a down arrow, a rise red with an up arrow; an unchanged rank stands
// alone after a space.
#include <string>

namespace prism {

struct RankingChange {
    bool cacheNewRanking = false;
    // Rich text; empty when there is nothing to show.
    std::string text;
};

RankingChange DecideRankingChange(int oldRanking, int newRanking);

}  // namespace prism
