#pragma once
// Makes the phone's game service (Google Play Games, through its client
// library) the active social service, its own leaderboard screen the one
// the centre opens by id.
#include <string>

namespace prism {

class SocialPlatformCenter;

class SocialPlatformGamePlayExtension {
public:
    // Initialises the client with the default configuration and its debug
    // log on. The centre may be null.
    static void ActivateGoogleGamePlay(SocialPlatformCenter* center);
    static void ShowLeaderBoard(const std::string& leaderBoardId);
};

}  // namespace prism
