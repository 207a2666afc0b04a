#pragma once
// What the game-services client answers a score load with, in the client
// library's terms.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace prism {

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily = 1, Weekly = 2, AllTime = 3 };
enum class ResponseStatus { Success = 1, InternalError = -2, NotAuthorized = -3 };

struct PlayGamesScore {
    std::string leaderboardId;
    std::string userId;
    std::string userName;
    int64_t value = 0;
    // 1-based, on the whole board.
    uint64_t rank = 0;
    // UTC ticks of the score's report.
    int64_t date = 0;
};

struct LeaderboardScoreData {
    std::string id;
    ResponseStatus status = ResponseStatus::InternalError;
    // Entries on the board in the time span.
    uint64_t approximateCount = 0;
    // The signed-in player's entry, when the board has one.
    std::optional<PlayGamesScore> playerScore;
    // The rows asked for, best first.
    std::vector<PlayGamesScore> scores;

    bool Valid() const { return status == ResponseStatus::Success; }
};

}  // namespace prism
