/*
 * Puts typed access and nested transactions on top of the backend's Read, Contains, Apply, Clear
 * and Sync. With depth at 0 a change goes straight to Apply; with a transaction open Put gathers
 * it in pending, where Get and HasKey look before asking the backend. End lowers depth and, at 0,
 * hands the gathered changes to Apply as one commit. Refused writes, commits and flushes pass
 * through Counted.
 */
#include "platform/store/key_value_store.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace prism {
namespace {
template <class T>
T ReadAs(std::optional<KeyValueStore::Value> value, T def) {
    if (value) {
        if (auto* typed = std::get_if<T>(&*value)) return std::move(*typed);
    }
    return def;
}
}  // namespace

int KeyValueStore::GetInt(std::string_view key, int def) const { return ReadAs<int>(Get(key), def); }

float KeyValueStore::GetFloat(std::string_view key, float def) const { return ReadAs<float>(Get(key), def); }

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
    return ReadAs<std::string>(Get(key), std::move(def));
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(std::string_view key) const {
    if (depth > 0) {
        // A gathered deletion is a found entry holding nullopt, so the key reads as absent and the
        // stored value underneath stays hidden.
        if (auto it = pending.find(key); it != pending.end()) return it->second;
    }
    return Read(key);
}

bool KeyValueStore::SetInt(std::string_view key, int value) { return Put(key, Value(value)); }

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("KeyValueStore: refused to store NaN under key \"" + std::string(key) + "\"");
        return Counted(false);
    }
    return Put(key, Value(value));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, Value(std::string(value)));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (depth > 0) {
        if (auto it = pending.find(key); it != pending.end()) return it->second.has_value();
    }
    return Contains(key);
}

bool KeyValueStore::DeleteKey(std::string_view key) { return Put(key, std::nullopt); }

bool KeyValueStore::DeleteAll() {
    if (depth > 0) {
        Log::Error("KeyValueStore: refused to delete every key while a transaction is open");
        return Counted(false);
    }
    return Counted(Clear());
}

bool KeyValueStore::Flush() {
    if (depth == 0) return Counted(Sync());
    flushAfterCommit = true;
    return true;
}

bool KeyValueStore::Put(std::string_view key, std::optional<Value> value) {
    if (depth == 0) {
        const Change change{key, value ? &*value : nullptr};
        return Counted(Apply({&change, 1}));
    }
    // The last change to a key wins: a set followed by a delete reaches the backend as one
    // deletion.
    if (auto it = pending.find(key); it != pending.end())
        it->second = std::move(value);
    else
        pending.emplace(SlabString(key), std::move(value));
    return true;
}

bool KeyValueStore::Counted(bool ok) {
    if (!ok) ++refusals;
    return ok;
}

// An inner scope stores nothing itself. Example: at depth 2 an inner End(false) sets abandoned and
// leaves depth 1; the outer End(true) then reaches 0, drops all the gathered changes and returns
// false.
bool KeyValueStore::End(bool commit) {
    if (!commit) abandoned = true;
    if (--depth > 0) return commit;
    // The transaction's state is emptied before Apply runs, so a failed commit leaves nothing
    // behind for the next transaction.
    auto gathered = std::exchange(pending, {});
    const bool dropped = std::exchange(abandoned, false);
    const bool flush = std::exchange(flushAfterCommit, false);
    if (dropped) {
        if (!commit) return false;
        Log::Error("KeyValueStore: a transaction inside this one was left unfinished; none of its " +
                   std::to_string(gathered.size()) + " changes are stored");
        return Counted(false);
    }
    committing.clear();
    // These entries point into gathered, which must stay alive until Apply returns.
    for (const auto& [key, value] : gathered) committing.push_back({key, value ? &*value : nullptr});
    if (!committing.empty() && !Counted(Apply(committing))) return false;
    // A failed flush is counted and logged; the changes are committed all the same.
    if (flush) Counted(Sync());
    return true;
}

}  // namespace prism
