/*
 * Routes sign-in and achievements to whichever service ActiveSocialService holds, and leaderboards
 * by id to the registered action. That action and the sign-in flag are static, so these operations
 * work without a component in the scene. Activating a service has to come before SignIn, which
 * otherwise only logs a warning and leaves the flag as it was.
 */
#include "social/social_platform_center.hpp"

#include <utility>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "app/player_setting_rw.hpp"
#include "social/active_social_service.hpp"

namespace prism {

SocialPlatformCenter* SocialPlatformCenter::Instance() {
    SocialPlatformCenter* center = FindObjectOfType<SocialPlatformCenter>();
    if (!center) Log::Warning(NO_CENTER_WARNING);
    return center;
}

void SocialPlatformCenter::SignIn() {
    ISocialService* service = ActiveSocialService::Get();
    if (!service) {
        Log::Warning(NO_SERVICE_WARNING);
        return;
    }
    service->localUser().Authenticate([](bool success) {
        // Writes static state and captures nothing, so a late answer does not depend on any
        // component still existing.
        isAuthenticated = success;
        Log::Info(success ? "Social Login Success" : "Social Login Failure");
    });
}

void SocialPlatformCenter::ShowLeaderboard(const std::string& leaderBoardId) {
    // An empty std::function throws when called, hence the test first.
    if (showLeaderboardWithIdAction)
        showLeaderboardWithIdAction(leaderBoardId);
    else
        Log::Warning(NO_SHOW_ACTION_MESSAGE);
}

void SocialPlatformCenter::SetShowLeaderboardWithIdAction(ShowLeaderboardWithIdAction action) {
    showLeaderboardWithIdAction = std::move(action);
}

void SocialPlatformCenter::ShowAchievementsUI() {
    if (ISocialService* service = ActiveSocialService::Get())
        service->ShowAchievementsUI();
    else
        Log::Warning(NO_SERVICE_WARNING);
}

int SocialPlatformCenter::GetPlayerCachedRanking(const std::string& leaderboardId) {
    // Board "abc" is read from "Leaderboard_abc", the same key CachePlayerRanking writes.
    return PlayerSettingRW::getPlayerIntValue(RANKING_KEY_PREFIX + leaderboardId, 0);
}

void SocialPlatformCenter::CachePlayerRanking(const std::string& leaderboardId, int rank) {
    PlayerSettingRW::setPlayerValue(RANKING_KEY_PREFIX + leaderboardId, rank);
}

void SocialPlatformCenter::Reset() {
    showLeaderboardWithIdAction = nullptr;
    isAuthenticated = false;
}

}  // namespace prism
