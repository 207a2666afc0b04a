/*
 * Implements the backend on a map in memory, so reads and changes touch no storage and Apply and
 * Clear report success whenever they return.
 */
#include "platform/store/memory_store.hpp"

namespace prism {

bool MemoryStore::Contains(std::string_view key) const { return values.find(key) != values.end(); }

std::optional<KeyValueStore::Value> MemoryStore::Read(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::Apply(std::span<const Change> changes) {
    for (const Change& change : changes) {
        auto it = values.find(change.key);
        if (!change.value) {
            if (it != values.end()) values.erase(it);
        } else if (it == values.end()) {
            values.emplace(SlabString(change.key), *change.value);
        } else {
            // Assigned in place, so a key already present needs no new map entry.
            it->second = *change.value;
        }
    }
    return true;
}

bool MemoryStore::Clear() {
    values.clear();
    return true;
}

}  // namespace prism
