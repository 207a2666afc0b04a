#pragma once
// Boards in a PostgreSQL database, for boards that outgrow one machine:
// several servers on one database answer identically, which is how the
// service scales out. Every read asks the database for the board's version
// (one indexed row) and reloads the board only when another write, of this
// process or another, has changed it; so a read always shows every write
// answered before it, by any server. A write locks the board's version row,
// works out its change from the board as committed, and stores the change
// and the next version in one transaction.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "leaderboard/board_cache.hpp"
#include "leaderboard/storage.hpp"

namespace prism::leaderboard {

class PostgresStorage : public Storage {
public:
    static constexpr std::size_t CONNECTIONS = 16;

    // Connects, lays the tables out (once, whichever server comes first) and
    // adds the configured boards. Throws StorageError with the reason.
    PostgresStorage(const std::string& url, const std::vector<BoardConfig>& boards);
    ~PostgresStorage() override;

    std::shared_ptr<const BoardState> Read(std::size_t board) override;
    std::shared_ptr<const BoardState> Write(std::size_t board, const Edit& edit) override;

private:
    class Connection;
    class Lease;

    std::unique_ptr<Connection> Connect();
    std::shared_ptr<const BoardState> Load(Connection& connection, std::size_t board);

    std::string url;
    std::vector<std::string> keys;  // each board's public code, its key in the tables
    std::mutex poolLock;
    std::condition_variable poolFreed;
    std::vector<std::unique_ptr<Connection>> idle;
    std::size_t opened = 0;
    BoardCache cache;
};

}  // namespace prism::leaderboard
