// Prefs::OpenDefault on its own, because it is the one part of Prefs that
// needs SQLite: the browser build keeps its store in localStorage instead.
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/sqlite_store.hpp"

namespace prism {

bool Prefs::OpenDefault(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Prefs: cannot create the data folder \"" + dataDir.string() + "\": " + ec.message());
        return false;
    }
    auto store = std::make_shared<SqliteStore>(dataDir / DEFAULT_FILE_NAME);
    if (!store->IsOpen()) {
        Log::Error("Prefs: no store could be opened in \"" + dataDir.string() + "\"; values will not persist");
        return false;
    }
    SetCurrentKeptIn(std::move(store), dataDir);
    return true;
}

}  // namespace prism
