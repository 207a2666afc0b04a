/*
 * Keeps the values in the prefs table of a SQLite file, through statements prepared once in the
 * constructor and then reused. A null db means the store is closed. Each run holds a Use for its
 * scope, binds what it needs, steps, and passes the result code to Fails, which logs errors and
 * lets normal codes through. Apply runs a single change on its own and wraps several in BEGIN and
 * COMMIT, calling RollBack when one of them fails.
 */
#include "platform/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <limits>
#include <string>
#include <utility>

#include "platform/core/log.hpp"

namespace prism {
namespace {
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The text outlives the statement's use: Use resets and unbinds it on exit.
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* stmt, int index, const KeyValueStore::Value& value) {
    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, index, *i);
    else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, index, double(*f));
    else BindText(stmt, index, std::get<std::string>(value));
}
}  // namespace

// The file is opened through this->file because the parameter of the same name has been moved
// from; this needs file to be declared before db in the class.
SqliteStore::SqliteStore(std::filesystem::path file) : file(std::move(file)), db(SqliteStoreFile::Open(this->file)) {
    if (!db) return;
    selectValue = SqliteStatement(db.get(), "SELECT v FROM prefs WHERE k = ?1");
    upsertValue = SqliteStatement(db.get(), "INSERT INTO prefs (k, v) VALUES (?1, ?2) "
                                            "ON CONFLICT (k) DO UPDATE SET v = excluded.v");
    deleteValue = SqliteStatement(db.get(), "DELETE FROM prefs WHERE k = ?1");
    deleteAll = SqliteStatement(db.get(), "DELETE FROM prefs");
    // IMMEDIATE takes the write lock at once, so a commit never fails half-way
    // because another writer came first.
    begin = SqliteStatement(db.get(), "BEGIN IMMEDIATE");
    commit = SqliteStatement(db.get(), "COMMIT");
    rollback = SqliteStatement(db.get(), "ROLLBACK");
    // One statement that failed to compile closes the whole store, so the other methods test only
    // db.
    if (!selectValue || !upsertValue || !deleteValue || !deleteAll || !begin || !commit || !rollback) db.reset();
}

// True means failure. sqlite3_errmsg describes the connection's latest failed call, so this must
// run before another SQLite call on it.
bool SqliteStore::Fails(int rc, std::string_view action, std::string_view key) const {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) return false;
    std::string what = db ? sqlite3_errmsg(db.get()) : "the store is not open";
    Log::Error("SqliteStore \"" + file.string() + "\": cannot " + std::string(action) +
               (key.empty() ? "" : " key \"" + std::string(key) + "\"") + ": " + what);
    return true;
}

std::optional<KeyValueStore::Value> SqliteStore::Read(std::string_view key) const {
    if (!db) return std::nullopt;
    // Released on return, after the column text has been copied into the result; an earlier reset
    // would invalidate that text.
    auto use = selectValue.Begin();
    sqlite3_stmt* stmt = selectValue.Get();
    BindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        // DONE means there is no such key and passes without a log; a real error is logged, and
        // both read as absent.
        Fails(rc, "read", key);
        return std::nullopt;
    }
    std::string held;
    switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
            // 3000000000 is above the int maximum of 2147483647, so it goes on to the warning
            // instead of being cut down.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return Value(int(v));
            held = "the integer " + std::to_string(v) + ", beyond the range of an int";
            break;
        }
        case SQLITE_FLOAT: return Value(float(sqlite3_column_double(stmt, 0)));
        case SQLITE_TEXT: {
            // The text is fetched before its byte count, and that count keeps text with embedded
            // zero bytes whole.
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            return Value(std::string(text, std::size_t(sqlite3_column_bytes(stmt, 0))));
        }
        case SQLITE_BLOB: held = "a blob of " + std::to_string(sqlite3_column_bytes(stmt, 0)) + " bytes"; break;
        default: held = "null"; break;
    }
    Log::Warning("SqliteStore \"" + file.string() + "\": key \"" + std::string(key) + "\" holds " + held +
                 ", which is not an int, float or string; it reads as absent and stays in the file as it is");
    return std::nullopt;
}

bool SqliteStore::Contains(std::string_view key) const {
    if (!db) return false;
    auto use = selectValue.Begin();
    BindText(selectValue.Get(), 1, key);
    int rc = sqlite3_step(selectValue.Get());
    // Only the row's existence counts, so a key holding a blob is contained although Read gives
    // nullopt for it.
    return !Fails(rc, "look up", key) && rc == SQLITE_ROW;
}

bool SqliteStore::ApplyOne(const Change& change) {
    if (!change.value) {
        auto use = deleteValue.Begin();
        BindText(deleteValue.Get(), 1, change.key);
        return !Fails(sqlite3_step(deleteValue.Get()), "delete", change.key);
    }
    auto use = upsertValue.Begin();
    BindText(upsertValue.Get(), 1, change.key);
    BindValue(upsertValue.Get(), 2, *change.value);
    return !Fails(sqlite3_step(upsertValue.Get()), "write", change.key);
}

void SqliteStore::RollBack() {
    auto use = rollback.Begin();
    // Without an open transaction (SQLite may have rolled it back itself) there is nothing to undo.
    if (sqlite3_get_autocommit(db.get())) return;
    Fails(sqlite3_step(rollback.Get()), "roll back a commit", "");
}

bool SqliteStore::Apply(std::span<const Change> changes) {
    if (!db) return !Fails(SQLITE_MISUSE, "write", changes.size() == 1 ? changes[0].key : "");
    // One statement is a transaction of its own.
    if (changes.size() == 1) return ApplyOne(changes[0]);
    {
        auto use = begin.Begin();
        // A failed BEGIN opened no transaction, so there is nothing to roll back.
        if (Fails(sqlite3_step(begin.Get()), "begin a commit of " + std::to_string(changes.size()) + " changes", ""))
            return false;
    }
    for (const Change& change : changes) {
        if (!ApplyOne(change)) {
            RollBack();
            return false;
        }
    }
    bool committed = false;
    {
        auto use = commit.Begin();
        committed = !Fails(sqlite3_step(commit.Get()), "commit " + std::to_string(changes.size()) + " changes", "");
    }
    // COMMIT can fail, on a busy database for instance, and leave the transaction open; without
    // this the next BEGIN would fail too.
    if (!committed) RollBack();
    return committed;
}

bool SqliteStore::Clear() {
    if (!db) return !Fails(SQLITE_MISUSE, "delete all keys", "");
    auto use = deleteAll.Begin();
    return !Fails(sqlite3_step(deleteAll.Get()), "delete all keys", "");
}

bool SqliteStore::Sync() {
    if (!db) return !Fails(SQLITE_MISUSE, "flush", "");
    // Copies the write-ahead log into the database file and syncs it; a busy result counts as a
    // failed flush.
    int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    return !Fails(rc, "flush", "");
}

}  // namespace prism
