/*
 * Turns a request target into an Answer for one of the configured boards. Handle finds the board
 * and the write right through a map of codes, parses the command and passes it to Carry, which
 * works on Storage. Adds go through JudgeScore first, which may refuse them or change the entry's
 * text. Refusals are returned as ordinary Answers, and a StorageError is turned into one in
 * Handle.
 */
#include "leaderboard/leaderboard_service.hpp"

#include <algorithm>
#include <chrono>

#include "leaderboard/board_codes.hpp"

namespace prism::leaderboard {
namespace {

Answer Refuse(const Refusal& refusal) { return {refusal.status, "text/plain; charset=utf-8", refusal.message}; }

Answer Board(const BoardState& board, BoardFormat format, SortOrder sort, std::size_t start = 0,
             std::size_t count = 0) {
    return {200, ContentTypeOf(format), RenderRows(format, ListRows(board, sort, start, count))};
}

}  // namespace

LeaderboardService::LeaderboardService(std::vector<BoardConfig> configured, Storage& storage, ServerLog& log,
                                       Clock clock)
    : boards(std::move(configured)), storage(storage), log(log), clock(std::move(clock)) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
        codes[boards[i].publicCode] = {i, false};
        // Assigned after the public code, so if both were the same text the entry with the write
        // right would stay.
        codes[boards[i].privateCode] = {i, true};
    }
}

std::int64_t LeaderboardService::SystemClock() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LeaderboardService::LoggedCode(std::string_view code) const {
    auto it = codes.find(std::string(code));
    if (it != codes.end() && !it->second.canWrite) return std::string(code);
    return ShortenedCode(code);
}

Answer LeaderboardService::Handle(std::string_view target, std::string_view body) {
    auto split = SplitRequestPath(target);
    if (auto* refusal = std::get_if<Refusal>(&split)) return Refuse(*refusal);
    const auto& path = std::get<RequestPath>(split);
    auto code = codes.find(path.code);
    if (code == codes.end()) return Refuse({404, "unknown leaderboard code"});
    auto parsed = ParseBoardRequest(path);
    if (auto* refusal = std::get_if<Refusal>(&parsed)) return Refuse(*refusal);
    const auto& request = std::get<BoardRequest>(parsed);
    // Comes after parsing, because only the parsed command tells whether it writes.
    if (request.Writes() && !code->second.canWrite) return Refuse({403, "this code cannot write; use the private code"});
    if (!body.empty() && !request.carriesReplay) return Refuse({413, "only add-replay carries a body"});
    try {
        if (request.kind == BoardRequest::Kind::Add) {
            // The parsed request is const, and JudgeScore edits the entry's text, so an add works
            // on a copy.
            BoardRequest judged = request;
            if (auto refusal = JudgeScore(request, body, code->second.board, judged.entry)) return *refusal;
            return Carry(judged, code->second.board);
        }
        return Carry(request, code->second.board);
    } catch (const StorageError& e) {
        // The log gets the storage's own message, while the client gets only a general text.
        log.Line(std::string("storage failed: ") + e.what());
        return Refuse({503, "the leaderboard storage is unavailable; nothing was changed"});
    }
}

std::optional<Answer> LeaderboardService::JudgeScore(const BoardRequest& request, std::string_view replay,
                                                    std::size_t board, BoardEntry& entry) {
    const BoardConfig& config = boards[board];
    // A mark sent by a client is no mark: only a reproduced score gets one.
    while (entry.text.starts_with(VERIFIED_MARK)) entry.text.erase(0, VERIFIED_MARK.size());
    if (config.verify == VerifyRule::Off) return std::nullopt;
    if (!request.carriesReplay) {
        if (config.verify == VerifyRule::Require)
            return Refuse({403, "this board takes only scores with their replay (add-replay)"});
        return std::nullopt;
    }
    if (replay.empty()) return Refuse({400, "add-replay needs the run's replay as the body"});
    ReplayVerdict verdict;
    if (verifier) verdict = verifier->Verify(std::string(replay));
    else verdict.problem = "this server does not play replays";
    if (verdict.busy) return Answer{429, "text/plain; charset=utf-8", "the replays waiting to be played are too many; try again later"};
    // The checks below run only while no problem is known, so the first one found is the one
    // reported.
    std::string problem = verdict.problem;
    if (problem.empty() && !config.scenes.empty() &&
        std::find(config.scenes.begin(), config.scenes.end(), verdict.scene) == config.scenes.end())
        problem = "the replay is a run of \"" + verdict.scene + "\", which does not count for this board";
    if (problem.empty() && verdict.score && *verdict.score != entry.score)
        problem = "the replay plays to " + std::to_string(*verdict.score) + ", not " + std::to_string(entry.score);
    if (!problem.empty()) {
        log.Line("replay not reproduced on \"" + config.title + "\": " + problem);
        // Under Mark the function goes on to return no refusal, and the score is added with its
        // text unmarked.
        if (config.verify == VerifyRule::Require) return Refuse({403, "the replay does not reproduce the score: " + problem});
        return std::nullopt;
    }
    std::string marked = std::string(VERIFIED_MARK) + entry.text;
    // The mark goes first; a text at the limit gives up its end, never in the middle of a character.
    while (marked.size() > BoardRequest::MAX_TEXT_BYTES) {
        marked.pop_back();
        while (!marked.empty() && (static_cast<unsigned char>(marked.back()) & 0xC0) == 0x80) marked.pop_back();
        // Drops a lead byte that has lost its continuation bytes: for a final C3 A9, the first pop
        // takes A9 and this one takes C3.
        if (!marked.empty() && static_cast<unsigned char>(marked.back()) >= 0xC0) marked.pop_back();
    }
    entry.text = std::move(marked);
    return std::nullopt;
}

Answer LeaderboardService::Carry(const BoardRequest& request, std::size_t board) {
    using Kind = BoardRequest::Kind;
    switch (request.kind) {
        case Kind::Add: {
            BoardEntry entry = request.entry;
            // The date comes from the server's clock, whatever the request held.
            entry.dateMicros = clock();
            std::size_t capacity = boards[board].capacity;
            // The new board is computed from the state that Write hands in, not from an earlier
            // read that another write could have outdated.
            auto after = storage.Write(board, [&](const BoardState& now) { return AddEntry(now, entry, capacity); });
            if (!request.answersWithBoard) return {200, "text/plain; charset=utf-8", "OK"};
            // Shows the state this write returned; a separate read could already include later
            // writes.
            return Board(*after, request.format, request.sort);
        }
        case Kind::Delete:
            storage.Write(board, [&](const BoardState& now) { return DeleteEntry(now, request.entry.name); });
            return {200, "text/plain; charset=utf-8", "OK"};
        case Kind::Clear:
            storage.Write(board, [](const BoardState& now) { return ClearBoard(now); });
            return {200, "text/plain; charset=utf-8", "OK"};
        case Kind::List:
            return Board(*storage.Read(board), request.format, request.sort, request.start, request.count);
        case Kind::Get: {
            auto now = storage.Read(board);
            // Only the pipe format answers with a single row; the others list the whole board.
            if (request.format != BoardFormat::Pipe) return Board(*now, request.format, request.sort);
            std::size_t row = now->IndexOf(request.entry.name);
            // A name that is not on the board is no error: the answer is 200 with an empty body.
            if (row == BoardState::NOT_FOUND) return {200, ContentTypeOf(BoardFormat::Pipe), ""};
            // The row points into the board held by now, which must therefore outlive the
            // rendering; the index goes along as the row's position.
            return {200, ContentTypeOf(BoardFormat::Pipe),
                    RenderRows(BoardFormat::Pipe, {ListedRow{&now->Entries()[row], row}})};
        }
    }
    // Reached only by a kind that has no case above.
    return Refuse({500, "unhandled command"});
}

}  // namespace prism::leaderboard
