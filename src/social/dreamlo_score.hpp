#pragma once
// One entry of a web board, as the game's screens read any leaderboard
// entry. Its rank is its place in the service's list; its date is the
// entry's date text read in the service's US form (0 when it is not one).
#include <string>

#include "social/dreamlo_board_record.hpp"
#include "social/i_rank_score.hpp"

namespace prism {

class DreamloScore : public IRankScore {
public:
    static constexpr const char* REPORT_WARNING = "Should Call DreamloSocialPlatform.ReportScore";

    DreamloScore(std::string boardId, DreamloBoardRecord record, int rank);

    const DreamloBoardRecord& RawScore() const { return rawScore; }
    // Every "{0}" in it is replaced by the score in `formattedValue`.
    std::string valueFormat = "{0}";

    std::string leaderboardID() const override { return boardId; }
    // Scores belong to the board they came from; assigning changes nothing.
    void SetLeaderboardID(const std::string&) override {}
    int64_t value() const override { return rawScore.score; }
    // Keeps the low 32 bits, as the service stores them.
    void SetValue(int64_t value) override;
    int64_t date() const override { return dscoreDate; }
    std::string formattedValue() const override;
    std::string userID() const override { return rawScore.playerName; }
    int rank() const override { return drank; }
    // Scores are submitted through the platform service: only a warning.
    void ReportScore(std::function<void(bool success)> callback) override;

private:
    DreamloBoardRecord rawScore;
    int drank;
    int64_t dscoreDate;
    std::string boardId;
};

}  // namespace prism
