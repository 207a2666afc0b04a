/*
 * Sends the entry's current value to its current board, so earlier SetValue and SetLeaderboardID
 * calls count.
 */
#include "social/play_games_rank_score.hpp"

#include "platform/services/play_games_platform.hpp"

namespace prism {

void PlayGamesRankScore::ReportScore(std::function<void(bool)> callback) {
    PlayGamesPlatform::Instance().ReportScore(score_.value, score_.leaderboardId, std::move(callback));
}

}  // namespace prism
