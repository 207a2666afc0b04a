/*
 * Keeps the boards as rows of one table and answers reads from a cache filled at start. The
 * constructor opens and locks the file, checks whose it is, creates the table, prepares the
 * statements and loads the boards, in that order. Write runs the edit on the cached board, stores
 * the change in a transaction and offers the new state to the cache after the commit. The
 * connection is opened without SQLite's own mutex, so once the object is shared between threads,
 * db and the statements may be used only under the writing lock.
 */
#include "leaderboard/sqlite_storage.hpp"

#include <sqlite3.h>

#include <system_error>

namespace prism::leaderboard {

// A prepared statement, reset and unbound after every use so no read lock
// or bound text outlives the call.
class SqliteStorage::Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time. A failed prepare leaves stmt null, so there is nothing to finalize when this
        // throws.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw StorageError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // One run of the statement, from binding to reset. Uses of one statement share the same
    // sqlite3_stmt, so end one before beginning the next.
    class Use {
    public:
        explicit Use(sqlite3_stmt* stmt) : stmt(stmt) {}
        ~Use() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        Use& Text(int index, const std::string& value) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must
            // outlive the Use. data() is not null even for an empty string, so that is bound as
            // empty text, not as NULL, which the columns refuse.
            sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            return *this;
        }
        Use& Int(int index, std::int64_t value) {
            sqlite3_bind_int64(stmt, index, value);
            return *this;
        }
        int Step() { return sqlite3_step(stmt); }
        sqlite3_stmt* Get() const { return stmt; }

    private:
        sqlite3_stmt* stmt;
    };
    Use Begin() { return Use(stmt); }

private:
    sqlite3_stmt* stmt = nullptr;
};

namespace {

constexpr const char* OPENING = "cannot open the database";
constexpr const char* LAYOUT_SQL =
    "CREATE TABLE IF NOT EXISTS entries ("
    " board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL, seconds INTEGER NOT NULL,"
    " text TEXT NOT NULL, date_us INTEGER NOT NULL, PRIMARY KEY (board, name)) WITHOUT ROWID";

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length is asked for after the text, since fetching the text may convert the value.
    // Taking the byte count also keeps any zero bytes inside it, and a NULL gives an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

}  // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file, const std::vector<BoardConfig>& boards)
    : file(file), cache(boards.size()) {
    // Rows are found by public code, not by position, so reordering the configured boards leaves
    // each one its entries. The index into keys is the board number used by the other methods.
    for (const auto& board : boards) keys.push_back(board.publicCode);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw StorageError(file.string() + ": cannot create its folder: " + ec.message());
    try {
        // A failed open usually still yields a handle; Fail takes the message from it and the
        // catch block closes it.
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) Fail(OPENING);
        // Exclusive locking before WAL is first used keeps the WAL index in
        // this process's memory and the file locked to this server.
        Exec("PRAGMA locking_mode = EXCLUSIVE", OPENING);
        Exec("PRAGMA journal_mode = WAL", OPENING);
        Exec("PRAGMA synchronous = FULL", OPENING);
        // The ownership check and the table creation share one transaction, so no other process
        // can add tables between the count and the CREATE.
        Exec("BEGIN EXCLUSIVE", OPENING);
        int id = 0, tables = 0;
        {
            // The inner block finalizes this statement before the transaction is ended below.
            Statement read(db, "SELECT (SELECT application_id FROM pragma_application_id),"
                               " (SELECT count(*) FROM sqlite_schema)");
            auto use = read.Begin();
            if (use.Step() != SQLITE_ROW) Fail(OPENING);
            id = sqlite3_column_int(use.Get(), 0);
            tables = sqlite3_column_int(use.Get(), 1);
        }
        // A file that already has a schema must carry our id. One with no schema, such as a file
        // just created, is taken as new and stamped with the id next.
        if (tables > 0 && id != APPLICATION_ID) {
            Exec("ROLLBACK");
            throw StorageError(file.string() + ": not a leaderboard database (another program's file?)");
        }
        if (tables == 0) Exec(("PRAGMA application_id = " + std::to_string(APPLICATION_ID)).c_str(), OPENING);
        Exec(LAYOUT_SQL, OPENING);
        Exec("COMMIT", OPENING);
        Prepare();
        // Needs the statements from Prepare. No lock is taken, as no other thread can have this
        // object yet.
        for (std::size_t board = 0; board < keys.size(); ++board) cache.Offer(board, LoadBoard(board));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handles are released here,
        // statements before the connection.
        upsert.reset();
        removeOne.reset();
        removeAll.reset();
        select.reset();
        sqlite3_close_v2(db);
        throw;
    }
}

SqliteStorage::~SqliteStorage() {
    // Statements left open would make sqlite3_close_v2 put off the real close until they are
    // finalized, so they go first.
    upsert.reset();
    removeOne.reset();
    removeAll.reset();
    select.reset();
    // Closing checkpoints the WAL into the file and removes it.
    sqlite3_close_v2(db);
}

void SqliteStorage::Exec(const char* sql, const char* what) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(what ? what : sql);
}

void SqliteStorage::Fail(const std::string& what) {
    std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    // The low byte is the primary code, so extended codes match too: SQLITE_BUSY_RECOVERY is 261,
    // and 261 & 0xff is 5, SQLITE_BUSY.
    if (db && (sqlite3_errcode(db) & 0xff) == SQLITE_BUSY) reason = "the file is in use by another server";
    throw StorageError(file.string() + ": " + what + ": " + reason);
}

void SqliteStorage::Prepare() {
    // The primary key is (board, name), so storing a name that the board already has replaces its
    // score, time, text and date in place.
    upsert = std::make_unique<Statement>(
        db,
        "INSERT INTO entries (board, name, score, seconds, text, date_us) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
        " ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, seconds = excluded.seconds,"
        " text = excluded.text, date_us = excluded.date_us");
    removeOne = std::make_unique<Statement>(db, "DELETE FROM entries WHERE board = ?1 AND name = ?2");
    removeAll = std::make_unique<Statement>(db, "DELETE FROM entries WHERE board = ?1");
    select = std::make_unique<Statement>(
        db, "SELECT name, score, seconds, text, date_us FROM entries WHERE board = ?1");
}

std::shared_ptr<const BoardState> SqliteStorage::LoadBoard(std::size_t board) {
    std::vector<BoardEntry> rows;
    auto use = select->Begin();
    use.Text(1, keys[board]);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = use.Get();
        rows.push_back({ColumnText(row, 0), sqlite3_column_int(row, 1), sqlite3_column_int(row, 2),
                        ColumnText(row, 3), sqlite3_column_int64(row, 4)});
    }
    // The loop also ends on an error, so a result other than SQLITE_DONE throws instead of passing
    // on a half-read board.
    if (rc != SQLITE_DONE) Fail("cannot read the board " + keys[board]);
    return std::make_shared<const BoardState>(std::move(rows), 0);
}

std::shared_ptr<const BoardState> SqliteStorage::Read(std::size_t board) { return cache.Load(board); }

// Must run inside the transaction opened by Write. The order matters: clearing and removing come
// before storing, so a change that clears the board and stores an entry leaves that entry in it.
void SqliteStorage::StoreChange(std::size_t board, const BoardChange& change) {
    const std::string& key = keys[board];
    if (change.clear) {
        auto use = removeAll->Begin();
        if (use.Text(1, key).Step() != SQLITE_DONE) Fail("cannot clear the board");
    }
    for (const auto& name : change.removed) {
        auto use = removeOne->Begin();
        if (use.Text(1, key).Text(2, name).Step() != SQLITE_DONE) Fail("cannot remove an entry");
    }
    if (const auto& entry = change.stored) {
        auto use = upsert->Begin();
        use.Text(1, key).Text(2, entry->name).Int(3, entry->score).Int(4, entry->seconds);
        use.Text(5, entry->text).Int(6, entry->dateMicros);
        if (use.Step() != SQLITE_DONE) Fail("cannot store an entry");
    }
}

std::shared_ptr<const BoardState> SqliteStorage::Write(std::size_t board, const Edit& edit) {
    // Held from loading the board to offering its successor, so two writes cannot start from the
    // same state and lose one of the changes.
    std::lock_guard lock(writing);
    auto current = cache.Load(board);
    BoardChange change = edit(*current);
    if (change.IsEmpty()) return current;
    // Takes the write lock at once. It stands outside the try because a failed BEGIN leaves no
    // transaction to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
        StoreChange(board, change);
        Exec("COMMIT");
    } catch (...) {
        // Called directly, not through Exec, so a failing rollback cannot throw and hide the first
        // error.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    auto next = std::make_shared<const BoardState>(Applied(*current, change));
    cache.Offer(board, next);
    return next;
}

}  // namespace prism::leaderboard
