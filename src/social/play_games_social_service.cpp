/*
 * Adapts the shared PlayGamesPlatform client to the game's social service interface. Sign-in goes
 * through the player object passed in, while score reports and loads by id go straight to the
 * client, whose rows are wrapped as rank entries. A load into a board object is handed to that
 * board, which must be of this service's own type. The remaining requests throw
 * NotImplementedError through one helper and never call back.
 */
#include "social/play_games_social_service.hpp"

#include "platform/core/log.hpp"
#include "platform/services/play_games_platform.hpp"
#include "social/not_implemented_error.hpp"
#include "social/play_games_leaderboard.hpp"
#include "social/play_games_rank_score.hpp"

namespace prism {
namespace {

// Throws on every call, with the member's name in the message; callers must not expect their
// callback to run.
void Unsupported(const char* member) { throw NotImplementedError(std::string("PlayGamesSocialService.") + member); }

}  // namespace

PlayGamesSocialService& PlayGamesSocialService::Instance() {
    static PlayGamesSocialService service;
    return service;
}

void PlayGamesSocialService::Authenticate(ILocalPlayer& player, ILocalPlayer::AuthenticateCallback callback) {
    // The player passed in does the work, so it need not be this service's own user.
    player.Authenticate(std::move(callback));
}

void PlayGamesSocialService::Authenticate(ILocalPlayer& player, ILocalPlayer::AuthenticateMessageCallback callback) {
    player.Authenticate(std::move(callback));
}

void PlayGamesSocialService::ReportScore(int64_t score, const std::string& board, SuccessCallback callback) {
    PlayGamesPlatform::Instance().ReportScore(score, board, std::move(callback));
}

void PlayGamesSocialService::LoadScores(const std::string& leaderboardID, ScoresCallback callback) {
    // Asks for the all-time public board from its top, at most one PlayGamesLeaderboard page of
    // rows. The callback moves into the closure because the answer may come after this call has
    // returned.
    PlayGamesPlatform::Instance().LoadScores(
        leaderboardID, LeaderboardStart::TopScores, PlayGamesLeaderboard::ROW_COUNT, LeaderboardCollection::Public,
        LeaderboardTimeSpan::AllTime, [callback = std::move(callback)](const LeaderboardScoreData& data) {
            if (!callback) return;
            // A failed load gives nullopt, whereas a valid board without rows gives an empty list,
            // so callers can tell the two apart.
            if (!data.Valid()) {
                callback(std::nullopt);
                return;
            }
            RankScores scores;
            // Each row is copied into its own entry, so the entries stay usable after the client's
            // data is gone.
            for (const auto& score : data.scores) scores.push_back(std::make_shared<PlayGamesRankScore>(score));
            callback(std::move(scores));
        });
}

void PlayGamesSocialService::LoadScores(IRankBoard& board, SuccessCallback callback) {
    // The interface accepts any board, but the load itself is a PlayGamesLeaderboard operation,
    // hence the checked cast.
    if (auto* own = dynamic_cast<PlayGamesLeaderboard*>(&board)) {
        own->LoadScores(std::move(callback));
        return;
    }
    Log::Error("PlayGamesSocialService: LoadScores needs a board made by its CreateLeaderboard");
    if (callback) callback(false);
}

std::shared_ptr<IRankBoard> PlayGamesSocialService::CreateLeaderboard() {
    return std::make_shared<PlayGamesLeaderboard>();
}

void PlayGamesSocialService::ShowLeaderboardUI() { Unsupported("ShowLeaderboardUI without a leaderboard id"); }
void PlayGamesSocialService::ShowAchievementsUI() { Unsupported("ShowAchievementsUI"); }
void PlayGamesSocialService::LoadFriends(ILocalPlayer&, SuccessCallback) { Unsupported("LoadFriends"); }

void PlayGamesSocialService::LoadUsers(const std::vector<std::string>&,
                                       std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)>) {
    Unsupported("LoadUsers");
}

void PlayGamesSocialService::ReportProgress(const std::string&, double, SuccessCallback) {
    Unsupported("ReportProgress");
}

void PlayGamesSocialService::LoadAchievementDescriptions(
    std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)>) {
    Unsupported("LoadAchievementDescriptions");
}

void PlayGamesSocialService::LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)>) {
    Unsupported("LoadAchievements");
}

std::shared_ptr<IAchievement> PlayGamesSocialService::CreateAchievement() {
    Unsupported("CreateAchievement");
    // Not reached, since Unsupported throws; it is here because that function's void signature
    // does not tell the compiler so.
    return nullptr;
}

}  // namespace prism
