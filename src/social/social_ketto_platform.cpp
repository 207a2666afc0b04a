/*
 * Passes scores to the portal through GameKettoBridge and matches the bridge's answer to the one
 * callback held in reportScoreCallback. Authenticate has to come before ReportScore, because only
 * it subscribes the handlers that receive the answer. The destructor unsubscribes them again. The
 * ranking screen is opened by LeaderboardPanelKetto, independently of that callback.
 */
#include "social/social_ketto_platform.hpp"

#include <utility>

#include "social/leaderboard_panel_ketto.hpp"
#include "social/not_implemented_error.hpp"

namespace prism {

SocialKettoPlatform::~SocialKettoPlatform() {
    // The bridge's callback lists are static and hold this object's address, so leaving the
    // handlers there would let a later answer call into a destroyed platform.
    GameKettoBridge::reportScoreCallback.Remove(this, &SocialKettoPlatform::OnReportScore);
    GameKettoBridge::getRankingCallback.Remove(this, &SocialKettoPlatform::OnGetRanking);
}

SocialKettoUser& SocialKettoPlatform::localKettoUser() {
    // Created on first use and shared by all instances of the platform, so the returned reference
    // stays valid after any one of them is destroyed.
    static SocialKettoUser user;
    return user;
}

void SocialKettoPlatform::Subscribe() {
    // Every authentication subscribes; a handler is never there twice.
    GameKettoBridge::reportScoreCallback.Remove(this, &SocialKettoPlatform::OnReportScore);
    GameKettoBridge::getRankingCallback.Remove(this, &SocialKettoPlatform::OnGetRanking);
    // Added only after the removal above; a second copy of the handler would run OnReportScore
    // twice for one answer.
    GameKettoBridge::reportScoreCallback.Add(this, &SocialKettoPlatform::OnReportScore);
    GameKettoBridge::getRankingCallback.Add(this, &SocialKettoPlatform::OnGetRanking);
}

void SocialKettoPlatform::Authenticate(ILocalPlayer&, ILocalPlayer::AuthenticateCallback callback) {
    // Subscribes before calling back, so a callback that reports a score at once can already
    // receive its answer.
    Subscribe();
    if (callback) callback(true);
}

void SocialKettoPlatform::Authenticate(ILocalPlayer&, ILocalPlayer::AuthenticateMessageCallback callback) {
    Subscribe();
    if (callback) callback(true, "Hello");
}

void SocialKettoPlatform::ReportScore(int64_t score, const std::string&, SuccessCallback callback) {
    // Stored before the bridge is called, so an answer raised during that call finds its callback.
    // The callback of an earlier unanswered report is discarded without being run.
    reportScoreCallback = std::move(callback);
    GameKettoBridge::ReportKettoScore(true, score);
}

void SocialKettoPlatform::OnReportScore(bool suc, const std::optional<GameKettoBridge::ReportScoreResult>&) {
    // Reached by an answer when no report is waiting or when the report was made with an empty
    // callback.
    if (!reportScoreCallback) return;
    SuccessCallback callback = std::move(reportScoreCallback);
    // Cleared before the call, not after it: the callback may itself report another score, and
    // clearing later would erase the new one. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    reportScoreCallback = nullptr;
    callback(suc);
}

// Subscribed along with the score handler, but ranking answers change nothing in this class.
void SocialKettoPlatform::OnGetRanking(bool, const std::optional<GameKettoBridge::GetRankResult>&) {}

void SocialKettoPlatform::ShowLeaderboardUI() { LeaderboardPanelKetto::ShowLeaderboardPanel(); }

void SocialKettoPlatform::LoadScores(const std::string&, ScoresCallback) {
    throw NotImplementedError("SocialKettoPlatform::LoadScores");
}
void SocialKettoPlatform::LoadScores(IRankBoard&, SuccessCallback) {
    throw NotImplementedError("SocialKettoPlatform::LoadScores");
}
std::shared_ptr<IRankBoard> SocialKettoPlatform::CreateLeaderboard() {
    throw NotImplementedError("SocialKettoPlatform::CreateLeaderboard");
}
bool SocialKettoPlatform::GetLoading(const IRankBoard&) { throw NotImplementedError("SocialKettoPlatform::GetLoading"); }
void SocialKettoPlatform::ShowAchievementsUI() { throw NotImplementedError("SocialKettoPlatform::ShowAchievementsUI"); }
void SocialKettoPlatform::LoadFriends(ILocalPlayer&, SuccessCallback) {
    throw NotImplementedError("SocialKettoPlatform::LoadFriends");
}
void SocialKettoPlatform::LoadUsers(const std::vector<std::string>&,
                                    std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)>) {
    throw NotImplementedError("SocialKettoPlatform::LoadUsers");
}
void SocialKettoPlatform::ReportProgress(const std::string&, double, SuccessCallback) {
    throw NotImplementedError("SocialKettoPlatform::ReportProgress");
}
void SocialKettoPlatform::LoadAchievementDescriptions(
    std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)>) {
    throw NotImplementedError("SocialKettoPlatform::LoadAchievementDescriptions");
}
void SocialKettoPlatform::LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)>) {
    throw NotImplementedError("SocialKettoPlatform::LoadAchievements");
}
std::shared_ptr<IAchievement> SocialKettoPlatform::CreateAchievement() {
    throw NotImplementedError("SocialKettoPlatform::CreateAchievement");
}

}  // namespace prism
