#include "leaderboard/leaderboard_service.hpp"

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

Answer LeaderboardService::Handle(std::string_view target) {
    auto split = SplitRequestPath(target);
    if (auto* refusal = std::get_if<Refusal>(&split)) return Refuse(*refusal);
    const auto& path = std::get<RequestPath>(split);
    auto code = codes.find(path.code);
    if (code == codes.end()) return Refuse({404, "unknown leaderboard code"});
    auto parsed = ParseBoardRequest(path);
    if (auto* refusal = std::get_if<Refusal>(&parsed)) return Refuse(*refusal);
    const auto& request = std::get<BoardRequest>(parsed);
    if (request.Writes() && !code->second.canWrite) return Refuse({403, "this code cannot write; use the private code"});
    try {
        return Carry(request, code->second.board);
    } catch (const StorageError& e) {
        log.Line(std::string("storage failed: ") + e.what());
        return Refuse({503, "the leaderboard storage is unavailable; nothing was changed"});
    }
}

Answer LeaderboardService::Carry(const BoardRequest& request, std::size_t board) {
    using Kind = BoardRequest::Kind;
    switch (request.kind) {
        case Kind::Add: {
            BoardEntry entry = request.entry;
            entry.dateMicros = clock();
            std::size_t capacity = boards[board].capacity;
            auto after = storage.Write(board, [&](const BoardState& now) { return AddEntry(now, entry, capacity); });
            if (!request.answersWithBoard) return {200, "text/plain; charset=utf-8", "OK"};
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
            if (request.format != BoardFormat::Pipe) return Board(*now, request.format, request.sort);
            std::size_t row = now->IndexOf(request.entry.name);
            if (row == BoardState::NOT_FOUND) return {200, ContentTypeOf(BoardFormat::Pipe), ""};
            return {200, ContentTypeOf(BoardFormat::Pipe),
                    RenderRows(BoardFormat::Pipe, {ListedRow{&now->Entries()[row], row}})};
        }
    }
    return Refuse({500, "unhandled command"});
}

}  // namespace prism::leaderboard
