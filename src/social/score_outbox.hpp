#pragma once
// Scores on their way to a web board, kept in the store until the board has
// answered them, so a score made offline, while the server is down or while
// requests are throttled is never dropped. One score a board, the best:
// a lower one than the kept one adds nothing, since a board keeps each
// player's best. Kept under "Outbox_" + the board's public code as a record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prism {

struct PendingScore {
    std::string name;
    int32_t score = 0;
    int32_t seconds = 0;
    std::string text;
    bool operator==(const PendingScore&) const = default;
    template <class V>
    void Members(V& v) {
        v("name", name);
        v("score", score);
        v("seconds", seconds);
        v("text", text);
    }
};

class ScoreOutbox {
public:
    static constexpr const char* KEY_PREFIX = "Outbox_";

    // The score waiting for the board; a stored record that does not read is logged and dropped.
    static std::optional<PendingScore> Pending(std::string_view board);
    // Keeps `score` unless a better one of the same player waits; false, logged, when the store refused it.
    static bool Keep(std::string_view board, const PendingScore& score);
    // The board answered `sent`: it no longer waits, unless another one took its place meanwhile.
    static bool Answered(std::string_view board, const PendingScore& sent);
    // Whether an answer with this status means the board has dealt with the
    // score (taken or refused for good), rather than not answered it (no
    // answer, throttled, the server unavailable).
    static bool IsFinalAnswer(int status);
};

}  // namespace prism
