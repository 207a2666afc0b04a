/*
 * Keeps boards in two PostgreSQL tables and answers from an in-memory cache whenever the board's
 * version there still matches the database row. Read and Write both borrow a Connection through a
 * Lease, which takes it from the shared pool and gives it back on destruction. Read compares
 * versions and calls Load on a mismatch; Write does the same inside a transaction that holds the
 * version row, then stores the change and bumps the version. The index of a board is shared by
 * keys and the cache, and the constructor must fill both before either method can work.
 */
#include "leaderboard/postgres_storage.hpp"

#include <libpq-fe.h>

#include <cstdlib>
#include <initializer_list>

#include "leaderboard/database_name.hpp"

namespace prism::leaderboard {
namespace {

// Taken while the tables are laid out, so that servers starting together
// do not race each other's CREATE TABLE.
constexpr const char* LAYOUT_SQL =
    "SET client_min_messages = warning;"
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(1347570754);"
    "CREATE TABLE IF NOT EXISTS lb_boards (board TEXT PRIMARY KEY, version BIGINT NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS lb_entries (board TEXT NOT NULL REFERENCES lb_boards (board), name TEXT NOT NULL,"
    " score INTEGER NOT NULL, seconds INTEGER NOT NULL, text TEXT NOT NULL, date_us BIGINT NOT NULL,"
    " PRIMARY KEY (board, name));"
    "COMMIT";

// params is the number of $n placeholders in sql, and the values given to Run for this name must
// match it in count and order.
struct Statement {
    const char* name;
    const char* sql;
    int params;
};
// PQprepare is given no parameter types, so the server infers them from the columns: the string
// "8" passed to bump arrives as a BIGINT.
constexpr Statement STATEMENTS[] = {
    {"add_board", "INSERT INTO lb_boards (board) VALUES ($1) ON CONFLICT DO NOTHING", 1},
    {"version", "SELECT version FROM lb_boards WHERE board = $1", 1},
    {"lock", "SELECT version FROM lb_boards WHERE board = $1 FOR UPDATE", 1},
    {"load",
     "SELECT b.version, e.name, e.score, e.seconds, e.text, e.date_us FROM lb_boards b"
     " LEFT JOIN lb_entries e ON e.board = b.board WHERE b.board = $1",
     1},
    {"upsert",
     "INSERT INTO lb_entries (board, name, score, seconds, text, date_us) VALUES ($1, $2, $3, $4, $5, $6)"
     " ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, seconds = excluded.seconds,"
     " text = excluded.text, date_us = excluded.date_us",
     6},
    {"remove", "DELETE FROM lb_entries WHERE board = $1 AND name = $2", 2},
    {"clear", "DELETE FROM lb_entries WHERE board = $1", 1},
    {"bump", "UPDATE lb_boards SET version = $2 WHERE board = $1", 2},
};

// A PGresult has to be released with PQclear, not delete. Holding it in a unique_ptr also frees it
// when Check throws.
struct ResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

}  // namespace

// One connection, its statements prepared at their first use (the tables
// may not exist before). Every call either succeeds or throws StorageError;
// a connection that broke is reset before its next use.
class PostgresStorage::Connection {
public:
    explicit Connection(const std::string& url) : conn(PQconnectdb(url.c_str())) {
        if (PQstatus(conn) != CONNECTION_OK) Fail("cannot connect");
        Exec("SET client_encoding = 'UTF8'");
    }
    ~Connection() { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // PQstatus only reports what libpq already noticed, so a connection the server closed quietly
    // still looks open here; First covers that case. Prepared statements and the client encoding
    // belong to the session and are gone after PQreset, so both have to be set up again.
    void EnsureOpen() {
        if (PQstatus(conn) == CONNECTION_OK) return;
        PQreset(conn);
        if (PQstatus(conn) != CONNECTION_OK) Fail("the connection was lost");
        prepared = false;
        Exec("SET client_encoding = 'UTF8'");
    }

    // PQexec takes several statements in one string, which the layout script relies on; a prepared
    // statement can hold only one.
    void Exec(const char* sql) {
        Result result(PQexec(conn, sql));
        Check(result.get(), sql);
    }

    // Values travel as null-terminated text, with pointers into params, which outlives the call.
    // The array has room for 8; the largest statement, upsert, uses 6.
    Result Run(const char* statement, std::initializer_list<std::string> params) {
        if (!prepared) Prepare();
        const char* values[8];
        std::size_t n = 0;
        for (const auto& param : params) values[n++] = param.c_str();
        Result result(PQexecPrepared(conn, statement, static_cast<int>(n), values, nullptr, nullptr, 0));
        Check(result.get(), statement);
        return result;
    }

    // The first statement of a read or a write. A connection the database
    // dropped while it sat in the pool (a restart, an idle timeout) is only
    // found broken here, with nothing done on it yet: it is reopened and the
    // step runs once more.
    template <class Step>
    auto First(Step step) {
        try {
            return step();
        } catch (const StorageError&) {
            // A connection that is still good means the database itself rejected the step, and
            // repeating it would gain nothing, so the error goes on to the caller.
            if (PQstatus(conn) == CONNECTION_OK) throw;
            EnsureOpen();
            return step();
        }
    }

    // Rolls back a transaction that failed part-way; the connection is reset
    // later if it broke.
    void Abandon() {
        // The result of ROLLBACK is dropped on purpose, so that it cannot replace the error
        // already on its way to the caller. With a broken connection the server ends the
        // transaction by itself.
        if (PQstatus(conn) == CONNECTION_OK) PQclear(PQexec(conn, "ROLLBACK"));
    }

private:
    void Prepare() {
        for (const auto& statement : STATEMENTS) {
            Result result(PQprepare(conn, statement.name, statement.sql, statement.params, nullptr));
            Check(result.get(), statement.name);
        }
        prepared = true;
    }

    // libpq returns a null result when it could not even send the command or ran out of memory;
    // that counts as a fatal error. TUPLES_OK is the success of a SELECT, COMMAND_OK that of a
    // statement without rows.
    void Check(PGresult* result, const char* what) {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(what);
    }

    [[noreturn]] void Fail(const std::string& what) {
        // The message belongs to the connection and changes with its next command, so it is copied
        // before the throw. libpq ends it with a newline, which is trimmed.
        std::string reason = PQerrorMessage(conn);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        throw StorageError("PostgreSQL: " + what + ": " + reason);
    }

    PGconn* conn;
    bool prepared = false;
};

// A connection borrowed from the pool for one read or write.
class PostgresStorage::Lease {
public:
    // Waits until a connection is idle or another may be opened. The slot is counted in opened
    // before the lock is dropped, so the slow connect runs unlocked without the pool passing
    // CONNECTIONS: with 15 opened and none idle, one thread takes the 16th slot and the next one
    // waits.
    explicit Lease(PostgresStorage& storage) : storage(storage) {
        std::unique_lock lock(storage.poolLock);
        storage.poolFreed.wait(lock, [&] { return !storage.idle.empty() || storage.opened < CONNECTIONS; });
        if (!storage.idle.empty()) {
            connection = std::move(storage.idle.back());
            storage.idle.pop_back();
        } else {
            ++storage.opened;
            lock.unlock();
            try {
                connection = storage.Connect();
            } catch (...) {
                // The destructor does not run for an object whose constructor throws, so the slot
                // counted above is given back here.
                Release();
                throw;
            }
        }
        try {
            connection->EnsureOpen();
        } catch (...) {
            Release();
            throw;
        }
    }
    ~Lease() { Release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Connection& operator*() { return *connection; }
    Connection* operator->() { return connection.get(); }

private:
    // With a connection in hand it goes back to idle; without one, connecting failed and only the
    // count goes down. Either way a waiter's condition can now hold, so one is woken.
    void Release() {
        std::lock_guard lock(storage.poolLock);
        if (connection) {
            storage.idle.push_back(std::move(connection));
        } else if (storage.opened > 0) {
            --storage.opened;
        }
        storage.poolFreed.notify_one();
    }

    PostgresStorage& storage;
    std::unique_ptr<Connection> connection;
};

PostgresStorage::PostgresStorage(const std::string& url, const std::vector<BoardConfig>& boards)
    : url(url), cache(boards.size()) {
    for (const auto& board : boards) keys.push_back(board.publicCode);
    try {
        Lease connection(*this);
        connection->Exec(LAYOUT_SQL);
        // A board that already exists keeps its version and entries; a new one starts at version
        // 0. Each gets a state in the cache here because Read and Write dereference the cached
        // state without a null check.
        for (std::size_t board = 0; board < keys.size(); ++board) {
            connection->Run("add_board", {keys[board]});
            cache.Offer(board, Load(*connection, board));
        }
    } catch (const StorageError& e) {
        throw StorageError(ShownDatabase(url) + ": " + e.what());
    }
}

// Defined here because destroying the idle connections needs the complete Connection type, which
// the header only declares.
PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage::Connection> PostgresStorage::Connect() { return std::make_unique<Connection>(url); }

// Version and entries come from one statement and so from one snapshot, which keeps them
// consistent without a transaction. The LEFT JOIN repeats the version on each row and gives an
// empty board a single row with a null name, so zero rows can only mean that the board itself is
// missing.
std::shared_ptr<const BoardState> PostgresStorage::Load(Connection& connection, std::size_t board) {
    Result rows = connection.Run("load", {keys[board]});
    int count = PQntuples(rows.get());
    if (count == 0) throw StorageError("PostgreSQL: the board " + keys[board] + " is missing from lb_boards");
    std::int64_t version = std::strtoll(PQgetvalue(rows.get(), 0, 0), nullptr, 10);
    std::vector<BoardEntry> entries;
    for (int i = 0; i < count; ++i) {
        if (PQgetisnull(rows.get(), i, 1)) continue;  // a board without entries
        // The column numbers follow the select list of the load statement; a change to one needs
        // the other.
        entries.push_back({PQgetvalue(rows.get(), i, 1),
                           static_cast<std::int32_t>(std::strtol(PQgetvalue(rows.get(), i, 2), nullptr, 10)),
                           static_cast<std::int32_t>(std::strtol(PQgetvalue(rows.get(), i, 3), nullptr, 10)),
                           std::string(PQgetvalue(rows.get(), i, 4), static_cast<std::size_t>(PQgetlength(rows.get(), i, 4))),
                           std::strtoll(PQgetvalue(rows.get(), i, 5), nullptr, 10)});
    }
    return std::make_shared<const BoardState>(std::move(entries), version);
}

std::shared_ptr<const BoardState> PostgresStorage::Read(std::size_t board) {
    auto cached = cache.Load(board);
    Lease connection(*this);
    // Only this query goes through First, as it is the one that would discover a dropped
    // connection.
    Result row = connection->First([&] { return connection->Run("version", {keys[board]}); });
    if (PQntuples(row.get()) != 1) throw StorageError("PostgreSQL: the board " + keys[board] + " is missing");
    std::int64_t version = std::strtoll(PQgetvalue(row.get(), 0, 0), nullptr, 10);
    if (version == cached->Version()) return cached;
    // The board may change again between the version query and this load. That does no harm, since
    // the loaded state carries the version read along with its entries.
    cache.Offer(board, Load(*connection, board));
    return cache.Load(board);
}

std::shared_ptr<const BoardState> PostgresStorage::Write(std::size_t board, const Edit& edit) {
    Lease connection(*this);
    const std::string& key = keys[board];
    try {
        // Only BEGIN may be retried. Later steps depend on the open transaction and its row lock,
        // which a reopened connection would not have.
        connection->First([&] { connection->Exec("BEGIN"); });
        Result row = connection->Run("lock", {key});
        if (PQntuples(row.get()) != 1) throw StorageError("PostgreSQL: the board " + key + " is missing");
        std::int64_t version = std::strtoll(PQgetvalue(row.get(), 0, 0), nullptr, 10);
        // If the cached version equals the locked one, the cached entries are the committed ones
        // and no reload is needed; with 4 cached and 5 in the row, the board is loaded again.
        auto current = cache.Load(board);
        // The version row is locked: no other writer can change the board
        // until this transaction ends, so this load is the board as it stands.
        if (current->Version() != version) current = Load(*connection, board);
        // The edit runs while the row is locked, so its running time holds up other writers of
        // this board.
        BoardChange change = edit(*current);
        // Nothing to store: the commit just releases the lock, and the unchanged version leaves
        // the caches of other servers valid.
        if (change.IsEmpty()) {
            connection->Exec("COMMIT");
            cache.Offer(board, current);
            return current;
        }
        // The order matters: clearing or removing after the upsert could delete the entry this
        // same change stores.
        if (change.clear) connection->Run("clear", {key});
        for (const auto& name : change.removed) connection->Run("remove", {key, name});
        if (const auto& entry = change.stored)
            connection->Run("upsert", {key, entry->name, std::to_string(entry->score), std::to_string(entry->seconds),
                                       entry->text, std::to_string(entry->dateMicros)});
        // The new version is what makes other servers reload. It commits together with the
        // entries, so neither is visible without the other.
        connection->Run("bump", {key, std::to_string(version + 1)});
        connection->Exec("COMMIT");
        // Built and offered only after COMMIT succeeded, so a failed write never reaches the
        // cache.
        auto next = std::make_shared<const BoardState>(Applied(*current, change));
        cache.Offer(board, next);
        return next;
    } catch (...) {
        // The lease is declared outside the try and still holds the connection here. Without the
        // rollback the next borrower would get it with a transaction open.
        connection->Abandon();
        throw;
    }
}

}  // namespace prism::leaderboard
