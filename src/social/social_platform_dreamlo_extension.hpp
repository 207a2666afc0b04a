#pragma once
// Makes the web leaderboard (DreamloSocialPlatform) the active social
// service, its own leaderboard screen the one the centre opens by id.
#include <string>

namespace prism {

class SocialPlatformCenter;

class SocialPlatformDreamloExtension {
public:
    // The centre may be null. An error, and nothing else, when there is no web platform service.
    static void ActivateDreamlo(SocialPlatformCenter* center);
    static void ShowLeaderBoard(const std::string& leaderboardID);
};

}  // namespace prism
