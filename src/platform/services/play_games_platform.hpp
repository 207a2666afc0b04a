#pragma once
// The phone's game-services client on this machine, which has no Google
// Play Games: a test service with the client library's shape, as the test
// ad networks stand in for the ad SDKs. Sign-in succeeds or fails by
// setting (TestGameServiceSettings); its leaderboards are its own, kept in
// the key-value store under "PlayGames_Leaderboard_" + board id (one
// entry per player, the best score kept); its leaderboard screen is its
// own overlay over every canvas. Answers arrive from the frame loop after
// the settings' delays, never inside the call that asked.
//
// Everything here is process-wide, like the library's state; Reset gives
// tests a fresh process.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/leaderboard_score_data.hpp"
#include "platform/services/play_games_client_configuration.hpp"
#include "platform/services/test_game_service_settings.hpp"

namespace prism {

class PlayGamesPlatform {
public:
    static constexpr const char* STORE_KEY_PREFIX = "PlayGames_Leaderboard_";
    static constexpr int OVERLAY_SORTING_ORDER = 31500;
    static constexpr int OVERLAY_ROWS = 10;

    static void InitializeInstance(PlayGamesClientConfiguration configuration);
    // The client; initialised with the defaults when nobody did.
    static PlayGamesPlatform& Instance();
    static bool IsInitialized();
    static bool DebugLogEnabled();
    static void SetDebugLogEnabled(bool enabled);
    static TestGameServiceSettings& Settings();
    // A fresh process for tests: signed out, default settings, nothing pending.
    static void Reset();

    void Authenticate(std::function<void(bool success, const std::string& message)> callback);
    bool IsAuthenticated() const;
    void SignOut();
    // Empty while signed out.
    std::string GetUserId() const;
    std::string GetUserDisplayName() const;

    // Keeps the higher of the stored and the reported score; false when signed out.
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool success)> callback);
    void LoadScores(const std::string& board, LeaderboardStart start, int rowCount, LeaderboardCollection collection,
                    LeaderboardTimeSpan timeSpan, std::function<void(const LeaderboardScoreData&)> callback);
    // The service's own leaderboard screen for the board; only when signed in.
    void ShowLeaderboardUI(const std::string& board);
    bool IsShowingLeaderboardUI() const;

    // Another player's entry on a board, as if they had reported it.
    static void AddTestScore(const std::string& board, const std::string& userId, const std::string& userName,
                             int64_t value);
    // The board as stored, best first, ranked.
    static std::vector<PlayGamesScore> StoredScores(const std::string& board);

    // Delivers the answers that are due (called by the frame loop).
    static void Tick();

private:
    PlayGamesPlatform() = default;
};

}  // namespace prism
