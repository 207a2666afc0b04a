#pragma once
// An entry of a game-services leaderboard, as the game reads any entry.
#include "platform/services/leaderboard_score_data.hpp"
#include "social/i_rank_score.hpp"

namespace prism {

class PlayGamesRankScore : public IRankScore {
public:
    explicit PlayGamesRankScore(PlayGamesScore score) : score_(std::move(score)) {}

    const PlayGamesScore& score() const { return score_; }

    std::string leaderboardID() const override { return score_.leaderboardId; }
    void SetLeaderboardID(const std::string& id) override { score_.leaderboardId = id; }
    int64_t value() const override { return score_.value; }
    void SetValue(int64_t value) override { score_.value = value; }
    int64_t date() const override { return score_.date; }
    std::string formattedValue() const override { return std::to_string(score_.value); }
    std::string userID() const override { return score_.userId; }
    int rank() const override { return int(score_.rank); }
    // Reports this entry's value to its board.
    void ReportScore(std::function<void(bool success)> callback) override;

private:
    PlayGamesScore score_;
};

}  // namespace prism
