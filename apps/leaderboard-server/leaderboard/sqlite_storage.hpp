#pragma once
// Boards in an SQLite file, the default backend. The file is in WAL mode and
// every commit is synced (synchronous=FULL), so a write answered OK survives
// a killed process and a power cut. The server holds the file's lock for as
// long as it runs (exclusive locking mode): a second server on the same file
// is refused at start instead of answering from a copy that goes stale.
// Reads never touch the file; they are answered from the in-memory copy that
// each write updates after its commit.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "leaderboard/board_cache.hpp"
#include "leaderboard/storage.hpp"

struct sqlite3;

namespace prism::leaderboard {

class SqliteStorage : public Storage {
public:
    // Marks our files in the SQLite header ("PRLB"), so a foreign database is
    // refused rather than written into.
    static constexpr int APPLICATION_ID = 0x50524C42;

    // Throws StorageError naming the file and the reason.
    SqliteStorage(const std::filesystem::path& file, const std::vector<BoardConfig>& boards);
    ~SqliteStorage() override;

    std::shared_ptr<const BoardState> Read(std::size_t board) override;
    std::shared_ptr<const BoardState> Write(std::size_t board, const Edit& edit) override;

private:
    class Statement;

    // Fails with `what` (else the statement) when the statement fails.
    void Exec(const char* sql, const char* what = nullptr);
    [[noreturn]] void Fail(const std::string& what);
    void Prepare();
    std::shared_ptr<const BoardState> LoadBoard(std::size_t board);
    void StoreChange(std::size_t board, const BoardChange& change);

    std::filesystem::path file;
    std::vector<std::string> keys;  // each board's public code, its key in the file
    sqlite3* db = nullptr;
    std::unique_ptr<Statement> upsert, removeOne, removeAll, select;
    std::mutex writing;
    BoardCache cache;
};

}  // namespace prism::leaderboard
