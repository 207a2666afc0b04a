#pragma once
// The persistent key-value store the game keeps its settings and progress in.
// Integers, floats and strings are distinct kinds: reading a key as another
// kind than it was written with gives the default, as when it is absent.
//
// Every change reaches a backend as a commit: a set of changes that is kept
// whole or not at all, even when the process is killed in the middle of it.
// A single Set or DeleteKey is a commit of one change; a StoreTransaction
// gathers the changes made while it is open into one commit, so a change
// that spans several keys (coins turned into diamonds, a reward paid and
// marked paid) can never be half stored.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/object_slab.hpp"

namespace prism {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    // One change of a commit: the value to store under the key, or null to delete it.
    struct Change {
        std::string_view key;
        const Value* value;
    };

    virtual ~KeyValueStore() = default;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;
    // The value under the key, of whatever kind; nullopt when absent or when
    // it is of no kind the store knows (logged by the backend).
    std::optional<Value> Get(std::string_view key) const;

    // Each returns false (and logs why) when the value could not be stored.
    // Inside a transaction they only gather the change, and succeed.
    bool SetInt(std::string_view key, int value);
    // NaN is refused: it cannot be stored faithfully and is always a fault upstream.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Deleting an absent key succeeds.
    bool DeleteKey(std::string_view key);
    // Refused inside a transaction, whose changes it would silently outlive.
    bool DeleteAll();
    // Makes every value committed so far durable. Inside a transaction the
    // flush waits for the commit, which it then follows.
    bool Flush();

    bool InTransaction() const { return depth > 0; }
    // How many writes, commits and flushes this store has refused so far
    // (each logged where it happened), so a program can tell its caller
    // that what it did was not kept.
    int Refusals() const { return refusals; }

protected:
    // The stored value, of whatever kind; nullopt when absent or unreadable.
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    virtual bool Contains(std::string_view key) const = 0;
    // Stores every change or none of them: after a crash at any moment the
    // store holds either all of them or its values from before.
    virtual bool Apply(std::span<const Change> changes) = 0;
    virtual bool Clear() = 0;
    virtual bool Sync() = 0;

private:
    friend class StoreTransaction;

    bool Put(std::string_view key, std::optional<Value> value);
    // Counts a refusal; returns `ok`.
    bool Counted(bool ok);
    void Begin() { ++depth; }
    // The outermost scope's end: commits (true) or drops the gathered
    // changes; false when they could not be stored.
    bool End(bool commit);

    // Changes gathered by the open transaction: a value, or nullopt for a deletion.
    // Transactions come during play (a pickup stored at once): the changes
    // they gather, and the list handed to Apply, live in the object slab.
    using PendingEntry = std::pair<const SlabString, std::optional<Value>>;
    std::map<SlabString, std::optional<Value>, std::less<>, SlabAllocator<PendingEntry>> pending;
    SlabVector<Change> committing;
    int depth = 0;
    int refusals = 0;
    bool abandoned = false;
    bool flushAfterCommit = false;
};

}  // namespace prism
