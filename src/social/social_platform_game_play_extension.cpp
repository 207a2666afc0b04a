/*
 * Sets up the game-services client, then directs the centre's leaderboard action and the active
 * social service to it. Screens opened by id go directly to the client, not through the social
 * service.
 */
#include "social/social_platform_game_play_extension.hpp"

#include "platform/services/play_games_platform.hpp"
#include "social/active_social_service.hpp"
#include "social/play_games_social_service.hpp"
#include "social/social_platform_center.hpp"

namespace prism {

void SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(SocialPlatformCenter*) {
    static const SocialPlatformCenter::ShowLeaderboardWithIdAction show = &ShowLeaderBoard;
    // The configuration is handed over before the service becomes active, so later requests
    // through it find the client initialised.
    PlayGamesPlatform::InitializeInstance(PlayGamesClientConfiguration::Builder().Build());
    PlayGamesPlatform::SetDebugLogEnabled(true);
    SocialPlatformCenter::SetShowLeaderboardWithIdAction(show);
    ActiveSocialService::Set(&PlayGamesSocialService::Instance());
}

void SocialPlatformGamePlayExtension::ShowLeaderBoard(const std::string& leaderBoardId) {
    PlayGamesPlatform::Instance().ShowLeaderboardUI(leaderBoardId);
}

}  // namespace prism
