/*
 * Keeps the values in values_ and mirrors them to the storage as one encoded text. The constructor
 * loads that text once; afterwards reads touch only the map, while Apply and Clear change the map
 * first and then call Persist, which writes the whole map. writable_ is dropped only during
 * loading and is not restored, persistent_ follows the outcome of writes, and troubleReported_
 * limits the message to one per run of failures.
 */
#include "platform/store/document_store.hpp"

#include <stdexcept>
#include <utility>

#include "platform/core/log.hpp"

namespace prism {

DocumentStore::DocumentStore(std::unique_ptr<DocumentStorage> storage, std::function<void(const std::string&)> onTrouble)
    : storage_(std::move(storage)), onTrouble_(std::move(onTrouble)) {
    if (!storage_) throw std::invalid_argument("DocumentStore needs a storage");
    LoadDocument();
}

void DocumentStore::LoadDocument() {
    std::optional<std::string> text;
    try {
        text = storage_->Load();
    } catch (const std::exception& e) {
        // What it holds is unknown, so it is never written over.
        persistent_ = writable_ = false;
        Trouble(std::string("the storage could not be read (") + e.what() + ")");
        return;
    }
    // With no document yet the store starts empty, and nothing is written until the first change.
    if (!text) return;
    std::string error;
    if (auto values = DecodeStoreDocument(*text, error)) {
        values_ = std::move(*values);
        return;
    }
    Log::Error("Store: the stored document is damaged (" + error + "); it is kept aside and a fresh store begins");
    try {
        // writable_ stays true when this succeeds, so the next change replaces the damaged text
        // with a whole new document.
        storage_->SaveAside(*text);
    } catch (const std::exception& e) {
        // Writing over the only copy would lose it: stay in memory instead.
        persistent_ = writable_ = false;
        Trouble(std::string("the damaged store could not be kept aside (") + e.what() + ")");
    }
}

void DocumentStore::Trouble(const std::string& reason) {
    if (troubleReported_) return;
    troubleReported_ = true;
    const std::string message = "Progress cannot be saved: " + reason +
                                ". The game goes on; this session's progress lasts until the game is closed.";
    Log::Error("Store: " + message);
    if (onTrouble_) onTrouble_(message);
}

bool DocumentStore::Persist() {
    // Storage that must not be written: the change lives in memory, as announced.
    if (!writable_) return true;
    try {
        storage_->Save(EncodeStoreDocument(values_));
    } catch (const std::exception& e) {
        // values_ keeps the change and writable_ stays true, so the next commit writes the full
        // map again, including what was refused here.
        persistent_ = false;
        Trouble(std::string("the storage refused a write (") + e.what() + ")");
        return true;
    }
    if (!persistent_) {
        Log::Info("Store: saving works again; every value is stored");
        // Rearms the report, so a later failure is announced again.
        troubleReported_ = false;
    }
    persistent_ = true;
    return true;
}

bool DocumentStore::Contains(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<KeyValueStore::Value> DocumentStore::Read(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool DocumentStore::Apply(std::span<const Change> changes) {
    for (const Change& change : changes) {
        auto it = values_.find(change.key);
        // Deleting an absent key changes nothing in the map, yet the document is still written.
        if (!change.value) {
            if (it != values_.end()) values_.erase(it);
        } else if (it == values_.end()) {
            values_.emplace(std::string(change.key), *change.value);
        } else {
            it->second = *change.value;
        }
    }
    return Persist();
}

bool DocumentStore::Clear() {
    values_.clear();
    return Persist();
}

// Every commit was written through already.
bool DocumentStore::Sync() { return persistent_; }

}  // namespace prism
