#pragma once
// The store in an SQLite file, the default for every program on the desktop.
// Every Set is written through at once (one small WAL transaction), so a value
// whose Set returned true survives the process being killed at any moment;
// Flush checkpoints the log into the file and syncs it, which also makes the
// values survive a power loss.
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

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Flush() override;

protected:
    std::optional<Value> Read(std::string_view key) const override;
    bool Write(std::string_view key, const Value& value) override;

private:
    bool Fails(int rc, std::string_view action, std::string_view key) const;

    std::filesystem::path file;
    // Declared before the statements, so they are finalised before it closes.
    SqliteHandle db;
    SqliteStatement selectValue;
    SqliteStatement upsertValue;
    SqliteStatement deleteValue;
    SqliteStatement deleteAll;
};

}  // namespace prism
