#pragma once
// The game-services client (PlayGamesPlatform) as the game's social
// service: its local player, score reports and loads, and its own
// leaderboard screen by id. Achievements, friends, users and the screen of
// all leaderboards are not used by the game and not supported.
#include "social/i_social_service.hpp"
#include "social/play_games_local_user.hpp"

namespace prism {

class PlayGamesSocialService : public ISocialService {
public:
    // The one adapter of the process, as the client library has one instance.
    static PlayGamesSocialService& Instance();

    ILocalPlayer& localUser() override { return user; }
    void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateCallback callback) override;
    void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateMessageCallback callback) override;
    void ReportScore(int64_t score, const std::string& board, SuccessCallback callback) override;
    // The top rows of the board; none when the client could not load it.
    void LoadScores(const std::string& leaderboardID, ScoresCallback callback) override;
    // Works on boards made by CreateLeaderboard; any other calls back false.
    void LoadScores(IRankBoard& board, SuccessCallback callback) override;
    std::shared_ptr<IRankBoard> CreateLeaderboard() override;
    bool GetLoading(const IRankBoard& board) override { return board.loading(); }
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void LoadFriends(ILocalPlayer& user, SuccessCallback callback) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress, SuccessCallback callback) override;
    void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)> callback) override;
    void LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)> callback) override;
    std::shared_ptr<IAchievement> CreateAchievement() override;

private:
    PlayGamesSocialService() = default;
    PlayGamesLocalUser user;
};

}  // namespace prism
