#pragma once
// Opens an SQLite file as a key-value store file: lays the table out in a new
// file and checks it in an existing one. A file that is corrupt or is not a
// store is moved aside, never deleted, so the player's old data can still be
// rescued while the game starts with a fresh store instead of failing at
// every launch.
#include <filesystem>
#include <memory>

struct sqlite3;

namespace prism {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

class SqliteStoreFile {
public:
    // Marks our files in the SQLite header ("PRSM"), so a foreign database is
    // told apart even when it happens to hold a table of the same name.
    static constexpr int APPLICATION_ID = 0x5052534D;
    static constexpr int BUSY_TIMEOUT_MS = 500;
    static constexpr const char* MOVED_ASIDE_INFIX = ".corrupt-";

    // The open connection in WAL mode, or null (after logging why) when no
    // usable store could be opened at the path.
    static SqliteHandle Open(const std::filesystem::path& file);
};

}  // namespace prism
