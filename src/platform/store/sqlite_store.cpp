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

SqliteStore::SqliteStore(std::filesystem::path file) : file(std::move(file)), db(SqliteStoreFile::Open(this->file)) {
    if (!db) return;
    selectValue = SqliteStatement(db.get(), "SELECT v FROM prefs WHERE k = ?1");
    upsertValue = SqliteStatement(db.get(), "INSERT INTO prefs (k, v) VALUES (?1, ?2) "
                                            "ON CONFLICT (k) DO UPDATE SET v = excluded.v");
    deleteValue = SqliteStatement(db.get(), "DELETE FROM prefs WHERE k = ?1");
    deleteAll = SqliteStatement(db.get(), "DELETE FROM prefs");
    if (!selectValue || !upsertValue || !deleteValue || !deleteAll) db.reset();
}

bool SqliteStore::Fails(int rc, std::string_view action, std::string_view key) const {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) return false;
    std::string what = db ? sqlite3_errmsg(db.get()) : "the store is not open";
    Log::Error("SqliteStore \"" + file.string() + "\": cannot " + std::string(action) +
               (key.empty() ? "" : " key \"" + std::string(key) + "\"") + ": " + what);
    return true;
}

std::optional<KeyValueStore::Value> SqliteStore::Read(std::string_view key) const {
    if (!db) return std::nullopt;
    auto use = selectValue.Begin();
    sqlite3_stmt* stmt = selectValue.Get();
    BindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) {
        Fails(rc, "read", key);
        return std::nullopt;
    }
    switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return Value(int(v));
            break;
        }
        case SQLITE_FLOAT: return Value(float(sqlite3_column_double(stmt, 0)));
        case SQLITE_TEXT: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            return Value(std::string(text, std::size_t(sqlite3_column_bytes(stmt, 0))));
        }
        default: break;
    }
    Log::Error("SqliteStore \"" + file.string() + "\": key \"" + std::string(key) +
               "\" holds a value that is not an int, float or string");
    return std::nullopt;
}

bool SqliteStore::HasKey(std::string_view key) const {
    if (!db) return false;
    auto use = selectValue.Begin();
    BindText(selectValue.Get(), 1, key);
    int rc = sqlite3_step(selectValue.Get());
    return !Fails(rc, "look up", key) && rc == SQLITE_ROW;
}

bool SqliteStore::Write(std::string_view key, const Value& value) {
    if (!db) return !Fails(SQLITE_MISUSE, "write", key);
    auto use = upsertValue.Begin();
    BindText(upsertValue.Get(), 1, key);
    BindValue(upsertValue.Get(), 2, value);
    return !Fails(sqlite3_step(upsertValue.Get()), "write", key);
}

bool SqliteStore::DeleteKey(std::string_view key) {
    if (!db) return !Fails(SQLITE_MISUSE, "delete", key);
    auto use = deleteValue.Begin();
    BindText(deleteValue.Get(), 1, key);
    return !Fails(sqlite3_step(deleteValue.Get()), "delete", key);
}

bool SqliteStore::DeleteAll() {
    if (!db) return !Fails(SQLITE_MISUSE, "delete all keys", "");
    auto use = deleteAll.Begin();
    return !Fails(sqlite3_step(deleteAll.Get()), "delete all keys", "");
}

bool SqliteStore::Flush() {
    if (!db) return !Fails(SQLITE_MISUSE, "flush", "");
    int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    return !Fails(rc, "flush", "");
}

}  // namespace prism
