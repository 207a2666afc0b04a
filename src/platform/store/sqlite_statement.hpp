#pragma once
// A prepared SQLite statement kept for the life of its connection, so that a
// store operation costs a bind and a step rather than a parse.
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace prism {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Logs and stays empty when the statement does not compile.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return stmt != nullptr; }
    sqlite3_stmt* Get() const { return stmt; }

    // Resets the statement and clears its bindings when a use ends, so no
    // read lock or dangling bound text outlives the call.
    class Use {
    public:
        explicit Use(sqlite3_stmt* stmt) : stmt(stmt) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        sqlite3_stmt* stmt;
    };
    Use Begin() const { return Use(stmt); }

private:
    sqlite3_stmt* stmt = nullptr;
};

}  // namespace prism
