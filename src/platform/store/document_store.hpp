#pragma once
// A store kept whole as one document (store_document.hpp) in a DocumentStorage,
// such as the browser's localStorage. Values are read from memory; every
// commit (a Set, or a whole transaction) rewrites the document once, so what
// is stored is always a whole state.
//
// Storage that refuses to be read or written (disabled, private mode, full)
// does not stop the game: the store goes on in memory, where changes succeed
// and last the session, and says so once through the log and `onTrouble`
// (for a message the player sees); `persistent` tells. After a refused write
// it keeps trying with later changes, each of which stores the whole state
// again; storage that could not be read is never written over, and a
// document that cannot be read as one is kept aside first.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/key_value_store.hpp"
#include "platform/store/store_document.hpp"

namespace prism {

class DocumentStorage {
public:
    virtual ~DocumentStorage() = default;
    // The stored text, or nullopt when there is none yet. Throws
    // std::runtime_error when the storage cannot be read at all.
    virtual std::optional<std::string> Load() = 0;
    // Throws std::runtime_error (with the storage's reason) when it refused the text.
    virtual void Save(const std::string& text) = 0;
    // Keeps a damaged document under another name; throws as Save does.
    virtual void SaveAside(const std::string& text) = 0;
};

class DocumentStore : public KeyValueStore {
public:
    // Reads the storage's document at once.
    explicit DocumentStore(std::unique_ptr<DocumentStorage> storage,
                           std::function<void(const std::string&)> onTrouble = {});

    // False while the last write (or the first read) failed: values live in memory only.
    // Changes succeed either way (the game goes on); this says whether they last.
    bool persistent() const { return persistent_; }

protected:
    std::optional<Value> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    // One document write for the whole commit, so it lands whole or not at all.
    bool Apply(std::span<const Change> changes) override;
    bool Clear() override;
    bool Sync() override;

private:
    void LoadDocument();
    bool Persist();
    void Trouble(const std::string& message);

    std::unique_ptr<DocumentStorage> storage_;
    std::function<void(const std::string&)> onTrouble_;
    StoreValues values_;
    bool persistent_ = true;
    bool writable_ = true;  // false when writing could lose a document that was never read
    bool troubleReported_ = false;
};

}  // namespace prism
