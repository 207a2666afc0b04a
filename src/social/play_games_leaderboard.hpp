#pragma once
// A game-services leaderboard query, as the game reads any leaderboard. A
// user filter asks for the rows around the filtered player (the client has
// no per-user query); the time scope picks the client's time span.
#include <memory>
#include <optional>

#include "platform/services/leaderboard_score_data.hpp"
#include "social/i_rank_board.hpp"

namespace prism {

class PlayGamesLeaderboard : public IRankBoard {
public:
    // Rows a load asks for.
    static constexpr int ROW_COUNT = 25;

    std::string id() const override { return id_; }
    void SetId(const std::string& id) override { id_ = id; }
    std::string title() const override { return id_; }
    void SetUserFilter(const std::vector<std::string>& userIds) override { userFilter_ = userIds; }
    UserScope userScope() const override { return userScope_; }
    void SetUserScope(UserScope scope) override { userScope_ = scope; }
    Range range() const override { return range_; }
    void SetRange(Range range) override { range_ = range; }
    TimeScope timeScope() const override { return timeScope_; }
    void SetTimeScope(TimeScope scope) override { timeScope_ = scope; }
    bool loading() const override { return loading_; }
    void LoadScores(std::function<void(bool success)> callback) override;
    std::optional<RankScores> scores() const override { return scores_; }
    // The signed-in player's entry of the last load; null when it had none.
    std::shared_ptr<IRankScore> localUserScore() const override { return localUserScore_; }
    uint32_t maxRange() const override { return maxRange_; }

private:
    std::string id_;
    std::vector<std::string> userFilter_;
    UserScope userScope_ = UserScope::Global;
    Range range_;
    TimeScope timeScope_ = TimeScope::AllTime;
    bool loading_ = false;
    std::optional<RankScores> scores_;
    std::shared_ptr<IRankScore> localUserScore_;
    uint32_t maxRange_ = 0;
    // Expires with the board, so a late answer does not reach a board that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace prism
