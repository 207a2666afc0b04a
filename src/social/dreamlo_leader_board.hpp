#pragma once
// A web board as the game reads any leaderboard: around one board client
// of the platform service (DreamloSocialPlatform). Loading goes through the
// platform service, which owns the loading flags; the scopes and the range
// are kept but the service always lists the whole board.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/object.hpp"
#include "social/dreamlo_board_client.hpp"
#include "social/dreamlo_score.hpp"
#include "social/i_rank_board.hpp"

namespace prism {

class DreamloLeaderBoard : public IRankBoard {
public:
    // The rank of a placeholder score: not among the listed entries, or no data at all.
    static constexpr int NOT_LISTED_RANK = 1001;
    static constexpr int NO_DATA_RANK = -1;

    DreamloLeaderBoard() = default;
    explicit DreamloLeaderBoard(DreamloBoardClient* client) : board(client) {}

    Ref<DreamloBoardClient> board;

    // The client's public code; empty without a client.
    std::string id() const override;
    // Takes the platform service's last client with that public code; keeps
    // the one it has when none matches.
    void SetId(const std::string& code) override;
    std::string title() const override;
    void SetUserFilter(const std::vector<std::string>&) override {}
    UserScope userScope() const override { return userScope_; }
    void SetUserScope(UserScope scope) override { userScope_ = scope; }
    Range range() const override { return range_; }
    void SetRange(Range range) override { range_ = range; }
    TimeScope timeScope() const override { return timeScope_; }
    void SetTimeScope(TimeScope scope) override { timeScope_ = scope; }
    bool loading() const override;
    void LoadScores(std::function<void(bool success)> callback) override;
    std::optional<RankScores> scores() const override;
    // The local player's entry; a placeholder ranked NOT_LISTED_RANK when
    // the list lacks it, NO_DATA_RANK when there is no list.
    std::shared_ptr<IRankScore> localUserScore() const override;
    uint32_t maxRange() const override;

    // One score per record of the client's last answer, ranked by position.
    std::optional<std::vector<std::shared_ptr<DreamloScore>>> GetScores() const;

private:
    UserScope userScope_ = UserScope::Global;
    Range range_;
    TimeScope timeScope_ = TimeScope::AllTime;
};

}  // namespace prism
