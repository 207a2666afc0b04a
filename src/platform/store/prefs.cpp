#include "platform/store/prefs.hpp"

#include <system_error>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_store.hpp"

namespace prism {
namespace {
std::shared_ptr<KeyValueStore>& Slot() {
    static std::shared_ptr<KeyValueStore> current = std::make_shared<MemoryStore>();
    return current;
}
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

KeyValueStore& Prefs::Current() { return *Slot(); }

void Prefs::SetCurrent(std::shared_ptr<KeyValueStore> store) {
    Slot() = store ? std::move(store) : std::make_shared<MemoryStore>();
    Folder().clear();
}

const std::filesystem::path& Prefs::DataFolder() { return Folder(); }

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
    SetCurrent(std::move(store));
    Folder() = dataDir;
    return true;
}

}  // namespace prism
