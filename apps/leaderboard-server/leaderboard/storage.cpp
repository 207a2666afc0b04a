/*
 * Chooses the backend by the form of db alone: whatever IsPostgresUrl turns down, even a mistyped
 * URL, is taken as an SQLite path.
 */
#include "leaderboard/storage.hpp"

#include "leaderboard/database_name.hpp"
#include "leaderboard/postgres_storage.hpp"
#include "leaderboard/sqlite_storage.hpp"

namespace prism::leaderboard {

std::unique_ptr<Storage> OpenStorage(const std::string& db, const std::vector<BoardConfig>& boards) {
    if (IsPostgresUrl(db)) return std::make_unique<PostgresStorage>(db, boards);
    return std::make_unique<SqliteStorage>(db, boards);
}

}  // namespace prism::leaderboard
