#pragma once
// The store in an SQLite file, the default for every program on the desktop.
// Every commit is written through at once (one WAL transaction), so a value
// whose Set (or whose transaction's Commit) returned true survives the process
// being killed at any moment, and a commit killed half-way leaves nothing of
// itself; Flush checkpoints the log into the file and syncs it, which also
// makes the values survive a power loss.
#include <filesystem>

#include "platform/store/key_value_store.hpp"
#include "platform/store/sqlite_statement.hpp"
#include "platform/store/sqlite_store_file.hpp"

namespace prism {

class SqliteStore : public KeyValueStore {
public:
    // A file that is corrupt or not a store is moved aside and a fresh one is
    // started; when no store can be opened at all, IsOpen is false, reads give
    // their defaults and writes fail (all logged).
    explicit SqliteStore(std::filesystem::path file);

    bool IsOpen() const { return db != nullptr; }
    const std::filesystem::path& Path() const { return file; }

protected:
    std::optional<Value> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Apply(std::span<const Change> changes) override;
    bool Clear() override;
    bool Sync() override;

private:
    bool Fails(int rc, std::string_view action, std::string_view key) const;
    bool ApplyOne(const Change& change);
    // Ends a commit of several changes that failed part-way.
    void RollBack();

    std::filesystem::path file;
    // Declared before the statements, so they are finalised before it closes.
    SqliteHandle db;
    SqliteStatement selectValue;
    SqliteStatement upsertValue;
    SqliteStatement deleteValue;
    SqliteStatement deleteAll;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;
};

}  // namespace prism
