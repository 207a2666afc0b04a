#pragma once
// Components kept in the order they were registered, for the frame loop's
// passes: a pass visits only the components listed, and the list may change
// under it (a hook enables, disables, adds or destroys components). A pass
// then goes on after the last component it visited, so it sees what the
// component at each place is at the moment it gets there, as a walk over
// every registered component would.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace prism {

class Component;

class ComponentList {
public:
    explicit ComponentList(std::size_t capacity) { entries_.reserve(capacity); }

    // `order` is the component's registration order; each is listed once.
    void Insert(uint64_t order, Component* component) {
        entries_.insert(Find(order), {order, component});
        ++version_;
    }
    void Remove(uint64_t order) {
        auto at = Find(order);
        if (at == entries_.end() || at->order != order) return;
        entries_.erase(at);
        ++version_;
    }
    std::size_t size() const { return entries_.size(); }

    // Visits the listed components in order, none registered after `last`.
    template <class F>
    void Visit(uint64_t last, F&& visit) {
        std::size_t i = 0;
        while (i < entries_.size() && entries_[i].order <= last) {
            const Entry entry = entries_[i];
            const uint64_t seen = version_;
            visit(entry.component);
            if (version_ == seen) {
                ++i;
            } else {
                i = std::size_t(std::upper_bound(entries_.begin(), entries_.end(), entry.order,
                                                 [](uint64_t o, const Entry& e) { return o < e.order; }) -
                                entries_.begin());
            }
        }
    }

private:
    struct Entry {
        uint64_t order;
        Component* component;
    };
    std::vector<Entry>::iterator Find(uint64_t order) {
        return std::lower_bound(entries_.begin(), entries_.end(), order,
                                [](const Entry& e, uint64_t o) { return e.order < o; });
    }

    std::vector<Entry> entries_;
    uint64_t version_ = 0;
};

}  // namespace prism
