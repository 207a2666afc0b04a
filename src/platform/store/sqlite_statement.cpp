/*
 * Owns one prepared statement: construction compiles it, moving hands it over and leaves the
 * source empty, and destruction finalizes it, while Use makes it ready to run again.
 */
#include "platform/store/sqlite_statement.hpp"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/core/log.hpp"

namespace prism {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    int rc = sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("SQLite: cannot prepare \"" + std::string(sql) + "\": " + sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

// Finalizing null does nothing, so empty and moved-from statements need no check.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt(std::exchange(other.stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized first; once overwritten, nothing would own it.
        sqlite3_finalize(stmt);
        stmt = std::exchange(other.stmt, nullptr);
    }
    return *this;
}

SqliteStatement::Use::~Use() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

}  // namespace prism
