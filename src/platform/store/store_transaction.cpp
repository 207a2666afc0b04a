/*
 * Brackets a scope with Begin and a single End, given true by Commit or false by the destructor.
 */
#include "platform/store/store_transaction.hpp"

namespace prism {

StoreTransaction::StoreTransaction(KeyValueStore& store) : store(store) { store.Begin(); }

StoreTransaction::~StoreTransaction() {
    if (open) store.End(false);
}

bool StoreTransaction::Commit() {
    if (!open) return false;
    open = false;
    return store.End(true);
}

}  // namespace prism
