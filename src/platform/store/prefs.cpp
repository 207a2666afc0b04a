/*
 * Holds the process's one current store, and the folder it is kept in, as function-local statics
 * created on first use.
 */
#include "platform/store/prefs.hpp"

#include <utility>

#include "platform/store/memory_store.hpp"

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
    // A store set here has no known folder, so SetCurrentKeptIn must fill the folder after calling
    // SetCurrent, not before.
    Folder().clear();
}

const std::filesystem::path& Prefs::DataFolder() { return Folder(); }

void Prefs::SetCurrentKeptIn(std::shared_ptr<KeyValueStore> store, const std::filesystem::path& dataDir) {
    SetCurrent(std::move(store));
    Folder() = dataDir;
}

}  // namespace prism
