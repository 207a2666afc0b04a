#pragma once
// A leaderboard service as the game uses every one of them: the web
// leaderboard, a phone platform's game service, a web portal. Completion
// callbacks run at most once, on the main thread, possibly before the call
// returns. Members a service does not support throw NotImplementedError.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/i_achievement.hpp"
#include "social/i_achievement_description.hpp"
#include "social/i_local_player.hpp"
#include "social/i_rank_board.hpp"
#include "social/i_rank_score.hpp"

namespace prism {

class ISocialService {
public:
    using SuccessCallback = std::function<void(bool success)>;
    // None when no scores could be had.
    using ScoresCallback = std::function<void(std::optional<RankScores> scores)>;

    virtual ~ISocialService() = default;
    virtual ILocalPlayer& localUser() = 0;
    virtual void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateCallback callback) = 0;
    virtual void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateMessageCallback callback) = 0;
    virtual void ReportScore(int64_t score, const std::string& board, SuccessCallback callback) = 0;
    virtual void LoadScores(const std::string& leaderboardID, ScoresCallback callback) = 0;
    virtual void LoadScores(IRankBoard& board, SuccessCallback callback) = 0;
    virtual std::shared_ptr<IRankBoard> CreateLeaderboard() = 0;
    virtual bool GetLoading(const IRankBoard& board) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void LoadFriends(ILocalPlayer& user, SuccessCallback callback) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress, SuccessCallback callback) = 0;
    virtual void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)> callback) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)> callback) = 0;
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
};

}  // namespace prism
