/*
 * Opens a connection, works out whether the file is a store, an empty file it may lay out or
 * something else, and switches it to WAL only once it has passed. Each step takes the handle and
 * returns it inside an Attempt, so the connection has one owner throughout. The verdict steers
 * Open: hand the connection out, give up and leave the file where it is, or move the file aside
 * and try once more. The order matters: check before anything changes the file, and close before
 * renaming.
 */
#include "platform/store/sqlite_store_file.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.hpp"

namespace prism {
namespace fs = std::filesystem;

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {
using Rows = std::vector<std::vector<std::string>>;

// NotAStore condemns the content and lets Open move the file away. Failed covers the rest, such as
// a locked database, where the file may be good and has to stay in place.
enum class Verdict { Store, NotAStore, Failed };

// The handle may be set on a failed attempt too; Open closes it before it touches the files.
struct Attempt {
    SqliteHandle db;
    Verdict verdict;
    std::string reason;
};

// Column v has no type, so SQLite keeps a value in the type it was bound with. A change here must
// be matched in EXPECTED_COLUMNS, or new files would be moved aside at their next opening.
constexpr const char* LAYOUT_SQL = "CREATE TABLE IF NOT EXISTS prefs (k TEXT PRIMARY KEY NOT NULL, v)";
// pragma_table_info rows (name, type, pk, notnull) of the layout above.
const Rows EXPECTED_COLUMNS = {{"k", "TEXT", "1", "1"}, {"v", "", "0", "0"}};
// The WAL and shared-memory files belong to their database: a WAL left beside
// a fresh file would be replayed into it.
const char* const COMPANION_SUFFIXES[] = {"", "-wal", "-shm"};

// Collects result rows as text, with NULL as an empty string. Old rows are cleared first, so one
// buffer can serve several queries.
int Exec(sqlite3* db, const char* sql, Rows* rows = nullptr) {
    if (rows) rows->clear();
    auto collect = [](void* out, int n, char** values, char**) {
        auto& r = static_cast<Rows*>(out)->emplace_back();
        for (int i = 0; i < n; ++i) r.emplace_back(values[i] ? values[i] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, rows ? +collect : nullptr, rows, nullptr);
}

bool IsCorruption(int rc) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt Fail(SqliteHandle db, int rc) {
    // Copied before the handle moves on, as the text belongs to the connection and a later call on
    // it may replace it.
    std::string reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    return {std::move(db), IsCorruption(rc) ? Verdict::NotAStore : Verdict::Failed, reason};
}

// A new (or empty) file: mark it as ours and lay the table out.
Attempt CreateLayout(SqliteHandle db) {
    // One transaction for mark and table: a process killed in between leaves the file empty with
    // id 0, and the next opening lays it out again. IF NOT EXISTS makes this harmless when another
    // process has got there first.
    std::string create = "BEGIN IMMEDIATE; PRAGMA application_id = " +
                         std::to_string(SqliteStoreFile::APPLICATION_ID) + "; " + LAYOUT_SQL + "; COMMIT";
    if (int rc = Exec(db.get(), create.c_str()); rc != SQLITE_OK) {
        Attempt failed = Fail(std::move(db), rc);
        // Runs after Fail has saved the message, which this call would overwrite. Its own result
        // does not matter: when BEGIN failed there is nothing to roll back.
        Exec(failed.db.get(), "ROLLBACK");
        return failed;
    }
    return {std::move(db), Verdict::Store, ""};
}

Attempt CheckLayout(SqliteHandle db) {
    Rows rows;
    if (int rc = Exec(db.get(), "PRAGMA quick_check", &rows); rc != SQLITE_OK) return Fail(std::move(db), rc);
    // A sound database answers with the single row "ok"; otherwise the rows describe the damage.
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok")
        return {std::move(db), Verdict::NotAStore, "integrity check failed"};
    if (int rc = Exec(db.get(), "PRAGMA application_id", &rows); rc != SQLITE_OK) return Fail(std::move(db), rc);
    long id = std::stol(rows.at(0).at(0));
    if (int rc = Exec(db.get(), "SELECT count(*) FROM sqlite_schema", &rows); rc != SQLITE_OK)
        return Fail(std::move(db), rc);
    bool empty = rows.at(0).at(0) == "0";
    // Both conditions are needed: id 0 with tables in it is somebody else's database, and our id
    // without any table falls through to the column check and fails there.
    if (empty && id == 0) return CreateLayout(std::move(db));
    if (id != SqliteStoreFile::APPLICATION_ID)
        return {std::move(db), Verdict::NotAStore, "not a store file (application id " + std::to_string(id) + ")"};
    if (int rc = Exec(db.get(), "SELECT name, type, pk, \"notnull\" FROM pragma_table_info('prefs')", &rows);
        rc != SQLITE_OK)
        return Fail(std::move(db), rc);
    // A missing table gives no rows, so it is caught here as well as a column that is extra,
    // renamed or in another order.
    if (rows != EXPECTED_COLUMNS) return {std::move(db), Verdict::NotAStore, "unexpected table layout"};
    return {std::move(db), Verdict::Store, ""};
}

// WAL: a committed write is in the log before the call returns, so a killed
// process loses nothing; NORMAL syncs at checkpoints, which Flush forces.
Attempt UseWal(Attempt attempt, const fs::path& file) {
    Rows rows;
    if (int rc = Exec(attempt.db.get(), "PRAGMA journal_mode = WAL", &rows); rc != SQLITE_OK)
        return Fail(std::move(attempt.db), rc);
    if (rows.empty() || rows[0].empty() || rows[0][0] != "wal")
        Log::Warning("Store file \"" + file.string() + "\" cannot use WAL mode; using the rollback journal");
    if (int rc = Exec(attempt.db.get(), "PRAGMA synchronous = NORMAL"); rc != SQLITE_OK)
        return Fail(std::move(attempt.db), rc);
    return attempt;
}

Attempt TryOpen(const fs::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned at once, because SQLite usually hands back a connection even when opening fails, and
    // that one must be closed too.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) return {nullptr, Verdict::Failed, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, SqliteStoreFile::BUSY_TIMEOUT_MS);
    // Until the file has proven to be a store, closing must not checkpoint a
    // leftover WAL into it (which would also delete the WAL): a file that goes
    // aside keeps exactly the bytes it had.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Attempt attempt = CheckLayout(std::move(db));
    if (attempt.verdict != Verdict::Store) return attempt;
    // The file is ours now, so closing may checkpoint again. raw is still valid, since attempt.db
    // owns the same connection.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return UseWal(std::move(attempt), file);
}

// Only digits, T and Z, so the stamp fits in a file name and sorts by time.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : COMPANION_SUFFIXES)
        if (fs::exists(base + suffix, ec)) return true;
    return false;
}

// Renames the file and its companions to "<file>.corrupt-<UTC time>[-n]";
// returns the new path of the file, or empty with the error.
fs::path MoveAside(const fs::path& file, std::string& error) {
    std::string base = file.string() + SqliteStoreFile::MOVED_ASIDE_INFIX + UtcStamp();
    std::string target = base;
    // A name counts as taken when any of its three files exists, so a rename does not land on an
    // earlier rescue. Two moves in the same second give the plain stamp and then "-2".
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
    for (const char* suffix : COMPANION_SUFFIXES) {
        std::error_code ec;
        fs::path from = file.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        // The suffix goes after the whole new name, so SQLite finds the moved WAL beside the moved
        // database.
        fs::rename(from, target + suffix, ec);
        if (ec) {
            error = "cannot rename \"" + from.string() + "\": " + ec.message();
            return {};
        }
    }
    return target;
}
}  // namespace

SqliteHandle SqliteStoreFile::Open(const fs::path& file) {
    Attempt first = TryOpen(file);
    if (first.verdict == Verdict::Store) return std::move(first.db);
    // Closed before the rename, so that no connection is still using the files under their old
    // names.
    first.db.reset();
    if (first.verdict == Verdict::Failed) {
        Log::Error("Store file \"" + file.string() + "\" cannot be opened: " + first.reason);
        return nullptr;
    }
    std::string error;
    fs::path moved = MoveAside(file, error);
    if (moved.empty()) {
        Log::Error("Store file \"" + file.string() + "\" is corrupt or not a store (" + first.reason +
                   ") and could not be moved aside: " + error);
        return nullptr;
    }
    Log::Error("Store file \"" + file.string() + "\" is corrupt or not a store (" + first.reason +
               "); moved it aside to \"" + moved.string() + "\" and started a fresh store");
    // Tried once only: if the fresh file fails as well, the caller gets null instead of an endless
    // round of moves.
    Attempt fresh = TryOpen(file);
    if (fresh.verdict == Verdict::Store) return std::move(fresh.db);
    Log::Error("Store file \"" + file.string() + "\" cannot be created: " + fresh.reason);
    return nullptr;
}

}  // namespace prism
