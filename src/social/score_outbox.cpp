/*
 * Keeps at most one unsent score per board in Prefs as a JSON record. A sender calls Keep before
 * sending, reads Pending to retry, and calls Answered once IsFinalAnswer accepts the reply's
 * status.
 */
#include "social/score_outbox.hpp"

#include "platform/core/log.hpp"
#include "platform/json/json_record.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

std::string Key(std::string_view board) { return ScoreOutbox::KEY_PREFIX + std::string(board); }

}  // namespace

std::optional<PendingScore> ScoreOutbox::Pending(std::string_view board) {
    const std::string text = Prefs::GetString(Key(board));
    if (text.empty()) return std::nullopt;
    PendingScore pending;
    std::string error;
    if (!JsonRecord::Read(text, pending, &error)) {
        Log::Warning("ScoreOutbox: \"" + Key(board) + "\" does not read and is dropped: " + error);
        Prefs::DeleteKey(Key(board));
        return std::nullopt;
    }
    return pending;
}

bool ScoreOutbox::Keep(std::string_view board, const PendingScore& score) {
    // With 500 kept, 400 or 500 under the same name writes nothing and counts as success; another
    // name replaces the record whatever its score.
    if (const auto pending = Pending(board); pending && pending->name == score.name && pending->score >= score.score)
        return true;
    if (Prefs::SetString(Key(board), JsonRecord::Write(score)) && Prefs::Flush()) return true;
    Log::Error("ScoreOutbox: the store refused the score for \"" + Key(board) + "\"; it is sent only once");
    return false;
}

bool ScoreOutbox::Answered(std::string_view board, const PendingScore& sent) {
    const auto pending = Pending(board);
    // The whole record is compared: if 700 replaced 500 while 500 was being sent, the answer to
    // 500 leaves 700 waiting.
    if (!pending || *pending != sent) return true;
    return Prefs::DeleteKey(Key(board)) && Prefs::Flush();
}

// So 200 and 404 are final, while 0, 408, 429 and 503 keep the score for another try.
bool ScoreOutbox::IsFinalAnswer(int status) { return status >= 200 && status < 500 && status != 429 && status != 408; }

}  // namespace prism
