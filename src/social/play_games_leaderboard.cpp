/*
 * Translates the board's settings into one Play Games request and stores the answer as the board's
 * rows, the player's own entry and the entry count. The answer comes through a lambda that first
 * checks that the board still exists, updates its state and then informs the caller.
 */
#include "social/play_games_leaderboard.hpp"

#include <memory>

#include "platform/services/play_games_platform.hpp"
#include "social/play_games_rank_score.hpp"

namespace prism {
namespace {

LeaderboardTimeSpan TimeSpanOf(IRankBoard::TimeScope scope) {
    switch (scope) {
        case IRankBoard::TimeScope::Today: return LeaderboardTimeSpan::Daily;
        case IRankBoard::TimeScope::Week: return LeaderboardTimeSpan::Weekly;
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        case IRankBoard::TimeScope::AllTime: break;
    }
    return LeaderboardTimeSpan::AllTime;
}

}  // namespace

void PlayGamesLeaderboard::LoadScores(std::function<void(bool)> callback) {
    // Set before the request, so an answer delivered during the call can clear it again.
    loading_ = true;
    const LeaderboardStart start = userFilter_.empty() ? LeaderboardStart::TopScores : LeaderboardStart::PlayerCentered;
    const LeaderboardCollection collection =
        userScope_ == UserScope::FriendsOnly ? LeaderboardCollection::Social : LeaderboardCollection::Public;
    // The board lives as long as the caller holds it; the answer is dropped otherwise.
    std::weak_ptr<bool> alive = alive_;
    PlayGamesPlatform::Instance().LoadScores(
        id_, start, ROW_COUNT, collection, TimeSpanOf(timeScope_),
        [this, alive, callback = std::move(callback)](const LeaderboardScoreData& data) {
            // Must come before any use of the captured this; the caller's callback is not run
            // either.
            if (alive.expired()) return;
            loading_ = false;
            // An invalid answer keeps the rows, player entry and count of the previous load.
            if (data.Valid()) {
                RankScores rows;
                for (const auto& score : data.scores) rows.push_back(std::make_shared<PlayGamesRankScore>(score));
                scores_ = std::move(rows);
                localUserScore_ =
                    data.playerScore ? std::make_shared<PlayGamesRankScore>(*data.playerScore) : nullptr;
                maxRange_ = uint32_t(data.approximateCount);
            }
            // Runs last, so the caller already sees loading() as false and the new rows.
            if (callback) callback(data.Valid());
        });
}

}  // namespace prism
