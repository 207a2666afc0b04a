#pragma once
// Answers protocol requests, /lb/CODE/COMMAND[/ARG...], for the configured
// boards. In order: the path is split; the code must name a board (else
// 404); the command and its arguments must parse (else 400 or 404); a write
// needs the board's private code (a public one gets 403); then the board is
// read or written. Every refusal is a short plain text that never repeats a
// code; a database failure answers 503, changes nothing and is logged.
//
// add-replay carries the run's replay as the request body. What it counts
// for is the board's VerifyRule: off, the replay is not played and the score
// is added as add would; mark and require play it (ReplayVerifier) and it
// reproduces the score only when the run ends with exactly that score in one
// of the board's scenes. Under mark the score is added either way, marked
// when reproduced; under require it is refused (403) unless reproduced, and
// so is a plain add. A full verification queue answers 429.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "leaderboard/board_request.hpp"
#include "leaderboard/replay_verifier.hpp"
#include "leaderboard/boards_file.hpp"
#include "leaderboard/server_log.hpp"
#include "leaderboard/storage.hpp"

namespace prism::leaderboard {

struct Answer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
};

class LeaderboardService {
public:
    // Microseconds since 1970 UTC; the date an improved entry gets.
    using Clock = std::function<std::int64_t()>;

    // Before the text of a score whose replay reproduced it, on a board that marks.
    static constexpr std::string_view VERIFIED_MARK = "\u2713 ";

    LeaderboardService(std::vector<BoardConfig> boards, Storage& storage, ServerLog& log, Clock clock = SystemClock);

    // The verifier of replays; without one, no replay reproduces anything.
    // It must outlive the service's requests.
    void SetVerifier(ReplayVerifier* replayVerifier) { verifier = replayVerifier; }

    // `target` is the request target as sent (percent escapes intact);
    // `body` the request's body (add-replay's replay).
    Answer Handle(std::string_view target, std::string_view body = {});

    // How logs may show a code from a path: a public code as it is, anything
    // else (a private code, or an unknown one that may be someone's private
    // code) shortened.
    std::string LoggedCode(std::string_view code) const;
    const std::vector<BoardConfig>& Boards() const { return boards; }

    static std::int64_t SystemClock();

private:
    struct CodeUse {
        std::size_t board;
        bool canWrite;
    };

    Answer Carry(const BoardRequest& request, std::size_t board);
    // The refusal of a score its board does not take, or none; marks `entry` under mark.
    std::optional<Answer> JudgeScore(const BoardRequest& request, std::string_view replay, std::size_t board,
                                     BoardEntry& entry);

    std::vector<BoardConfig> boards;
    std::unordered_map<std::string, CodeUse> codes;
    Storage& storage;
    ServerLog& log;
    Clock clock;
    ReplayVerifier* verifier = nullptr;
};

}  // namespace prism::leaderboard
