#pragma once
// Instances kept per template index, so that generators reuse what they have
// already created. The pool only keeps and hands out: the owner creates the
// instances, and the owner's rule says which of them may be handed out again.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/object_slab.hpp"

namespace prism {

template <class T>
class ItemPool {
public:
    // The owner's availability rule. A delegate rather than an interface:
    // C++ does not let a member function share its class's name.
    using IsItemAvailable = std::function<bool(const T& item)>;
    // A list grows as the game makes instances during play; its room comes
    // from the object slab with theirs.
    using List = SlabVector<T>;

    ItemPool(int templates, int initCapacity, IsItemAvailable proxy) : itemAvailableProxy(std::move(proxy)) {
        InitItems(templates, initCapacity);
    }

    // One empty list per template; the capacity only sizes the lists, no
    // instance is made in advance.
    void InitItems(int templates, int initCapacity) {
        items.assign(std::size_t(templates), {});
        for (auto& list : items) list.reserve(std::size_t(initCapacity));
    }

    const std::vector<List>& Items() const { return items; }

    // The first available instance of the template in push order, or the
    // empty T when none is. A template the pool has no list for is
    // std::out_of_range, as in PushNewItemInstance.
    T GetAvailableItem(int templateIndex) const {
        for (const T& item : items.at(std::size_t(templateIndex)))
            if (itemAvailableProxy(item)) return item;
        return T{};
    }

    // Appends without a duplicate test.
    void PushNewItemInstance(int templateIndex, T item) { items.at(std::size_t(templateIndex)).push_back(std::move(item)); }

private:
    std::vector<List> items;
    IsItemAvailable itemAvailableProxy;
};

}  // namespace prism
