#include "platform/store/memory_store.hpp"

namespace prism {

bool MemoryStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

bool MemoryStore::DeleteKey(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    return true;
}

bool MemoryStore::DeleteAll() {
    values.clear();
    return true;
}

std::optional<KeyValueStore::Value> MemoryStore::Read(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::Write(std::string_view key, const Value& value) {
    auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), value);
    else
        it->second = value;
    return true;
}

}  // namespace prism
