#pragma once
// The SQLite store with a fault planted: the process dies at once, as a
// SIGKILL from the system would kill it, when the store is about to make its
// Nth write (a commit of one Set, or of a whole transaction). Everything
// written before stays in the file, exactly as a killed game leaves it.
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/sqlite_store.hpp"

namespace prism::test {

class FaultInjectingStore : public SqliteStore {
public:
    // 0 never dies.
    FaultInjectingStore(std::filesystem::path file, int dieAtWrite)
        : SqliteStore(std::move(file)), dieAtWrite(dieAtWrite) {}

    int Writes() const { return writes; }

protected:
    bool Apply(std::span<const Change> changes) override {
        if (++writes == dieAtWrite) {
            raise(SIGKILL);
            _exit(128 + SIGKILL);
        }
        return SqliteStore::Apply(changes);
    }

private:
    int dieAtWrite;
    int writes = 0;
};

}  // namespace prism::test
