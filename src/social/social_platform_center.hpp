#pragma once
// The game's facade over the active social service: signs the player in,
// remembers whether that worked, opens the leaderboard with a given id
// through the operation the last activation registered, and keeps the
// player's last known rank per board in the store (player-scoped key
// "Leaderboard_" + board id; 0 when none is known). Only positive ranks
// are ever cached. Its state is the process's; the component only marks
// the scenes that integrate it.
#include <functional>
#include <string>

#include "platform/core/component.hpp"

namespace prism {

class SocialPlatformCenter : public Component {
public:
    using ShowLeaderboardWithIdAction = std::function<void(const std::string& leaderboardId)>;

    static constexpr const char* RANKING_KEY_PREFIX = "Leaderboard_";
    static constexpr const char* NO_CENTER_WARNING = "No SocialPlatformCenter Integrated";
    static constexpr const char* NO_SERVICE_WARNING = "No Social Platform Activated";
    static constexpr const char* NO_SHOW_ACTION_MESSAGE = "Unsupport Show Leaderboard With Id";

    // The first centre in the loaded scenes, found on every call; null (and
    // a warning) when there is none.
    static SocialPlatformCenter* Instance();

    static void SignIn();
    static bool IsAuthenticated() { return isAuthenticated; }
    static void SetIsAuthenticated(bool value) { isAuthenticated = value; }

    static void ShowLeaderboard(const std::string& leaderBoardId);
    static void SetShowLeaderboardWithIdAction(ShowLeaderboardWithIdAction action);
    static void ShowAchievementsUI();

    static int GetPlayerCachedRanking(const std::string& leaderboardId);
    static void CachePlayerRanking(const std::string& leaderboardId, int rank);

    // A fresh process for tests: no action registered, not signed in.
    static void Reset();

private:
    static inline ShowLeaderboardWithIdAction showLeaderboardWithIdAction;
    static inline bool isAuthenticated = false;
};

}  // namespace prism
