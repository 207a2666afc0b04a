#pragma once
// The web portal's ranking as a social service: scores go to the portal page
// through GameKettoBridge ("reportScore"), and its leaderboard screen is the
// plain text ranking panel (LeaderboardPanelKetto). A score report waits for
// the page's answer; a later report replaces the one still waiting, and an
// answer with none waiting is left to the bridge's other listeners. Members
// the portal has no counterpart for throw NotImplementedError.
#include <optional>

#include "social/game_ketto_bridge.hpp"
#include "social/i_social_service.hpp"
#include "social/social_ketto_user.hpp"

namespace prism {

class SocialKettoPlatform : public ISocialService {
public:
    SocialKettoPlatform() = default;
    ~SocialKettoPlatform() override;
    SocialKettoPlatform(const SocialKettoPlatform&) = delete;
    SocialKettoPlatform& operator=(const SocialKettoPlatform&) = delete;

    static SocialKettoUser& localKettoUser();

    ILocalPlayer& localUser() override { return localKettoUser(); }
    // Both subscribe the platform's handlers to the bridge, then call back true.
    void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateCallback callback) override;
    void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateMessageCallback callback) override;
    // `board` is not used: the portal keeps one ranking per game.
    void ReportScore(int64_t score, const std::string& board, SuccessCallback callback) override;
    void ShowLeaderboardUI() override;

    void LoadScores(const std::string& leaderboardID, ScoresCallback callback) override;
    void LoadScores(IRankBoard& board, SuccessCallback callback) override;
    std::shared_ptr<IRankBoard> CreateLeaderboard() override;
    bool GetLoading(const IRankBoard& board) override;
    void ShowAchievementsUI() override;
    void LoadFriends(ILocalPlayer& user, SuccessCallback callback) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress, SuccessCallback callback) override;
    void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)> callback) override;
    void LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)> callback) override;
    std::shared_ptr<IAchievement> CreateAchievement() override;

    bool reportPending() const { return static_cast<bool>(reportScoreCallback); }

private:
    void Subscribe();
    void OnReportScore(bool suc, const std::optional<GameKettoBridge::ReportScoreResult>& result);
    void OnGetRanking(bool suc, const std::optional<GameKettoBridge::GetRankResult>& result);

    SuccessCallback reportScoreCallback;
};

}  // namespace prism
