#pragma once
// Gathers the store changes made while it is open into one commit, so that a
// change spanning several keys is kept whole or not at all, whenever the
// process dies. Commit stores them; a scope left without Commit (an early
// return, an exception) drops them. Reads through the store see the gathered
// changes at once.
//
// A transaction opened while another is open on the same store joins it:
// only the outermost one commits, and an inner one left without Commit makes
// the whole transaction drop its changes. The store must outlive it.
#include "platform/store/key_value_store.hpp"

namespace prism {

class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True when the changes are stored (an inner scope: handed to the outer
    // one); false, logged, when none of them is. Only the first call counts.
    bool Commit();

private:
    KeyValueStore& store;
    bool open = true;
};

}  // namespace prism
