#pragma once
// Where the boards live. A backend keeps every board in its database and an
// in-memory copy of each that it answers reads from; every write is one
// transaction, and it reports success only once that transaction is
// committed, after which the copy shows the change.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "leaderboard/board_change.hpp"
#include "leaderboard/boards_file.hpp"

namespace prism::leaderboard {

// The database failed; nothing of the write that met it was stored.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Storage {
public:
    // Works out one write's change from the board as it stands.
    using Edit = std::function<BoardChange(const BoardState&)>;

    virtual ~Storage() = default;

    // The board as it stands. Throws StorageError.
    virtual std::shared_ptr<const BoardState> Read(std::size_t board) = 0;
    // Stores the edit's change in one transaction and answers the board
    // after it (the board as it stood when the change is empty). Throws
    // StorageError, and then nothing changed.
    virtual std::shared_ptr<const BoardState> Write(std::size_t board, const Edit& edit) = 0;
};

// Opens the backend that `db` names: a postgresql:// or postgres:// URL, or
// else an SQLite file (its folder is created). Throws StorageError with the
// reason when it cannot be opened.
std::unique_ptr<Storage> OpenStorage(const std::string& db, const std::vector<BoardConfig>& boards);

}  // namespace prism::leaderboard
