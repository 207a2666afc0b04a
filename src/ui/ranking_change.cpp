/*
 * Fills a default result step by step and returns early, so each return hands back just what the
 * two ranks have justified so far.
 */
#include "ui/ranking_change.hpp"

namespace prism {

RankingChange DecideRankingChange(int oldRanking, int newRanking) {
    RankingChange change;
    if (newRanking <= 0) return change;
    change.cacheNewRanking = true;
    // With 0 before and 7 now, the new rank is cached but the text stays empty.
    if (oldRanking <= 0) return change;
    const std::string rank = "<color=white>" + std::to_string(newRanking) + "</color>";
    // The arrows are U+2193 and U+2191.
    if (oldRanking < newRanking)
        change.text = rank + " <color=green> \xE2\x86\x93 " + std::to_string(newRanking - oldRanking) + "</color>";
    else if (newRanking < oldRanking)
        change.text = rank + " <color=red> \xE2\x86\x91 " + std::to_string(oldRanking - newRanking) + "</color>";
    else
        change.text = " " + rank;
    return change;
}

}  // namespace prism
