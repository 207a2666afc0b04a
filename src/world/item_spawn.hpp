#pragma once
// A weighted choice of a template index from a spawn table. The owner says
// how much each entry weighs; the cumulative marks are built once, so a
// choice is one random draw and one pass over the table.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

namespace prism {

template <class T>
class ItemSpawn {
public:
    // The owner's weight rule for one table entry.
    class ItemSpawnPriority {
    public:
        virtual ~ItemSpawnPriority() = default;
        virtual int GetPriority(const T& spawnItem) = 0;
    };

    // Marks a weight-0 entry in itemPriorities.
    static constexpr int ZERO_WEIGHT_MARK = -1;

    ItemSpawn(std::vector<T> spawnArray, ItemSpawnPriority& priority)
        : proxy(&priority), itemSpawnArray(std::move(spawnArray)) {
        InitItemSpawn();
    }

    // itemPriorities[i + 1] is the running total of the weights up to entry
    // i, or ZERO_WEIGHT_MARK when entry i weighs 0. A negative weight would
    // break the running totals, so it is reported and counted as 0.
    void InitItemSpawn() {
        itemPriorities.assign(itemSpawnArray.size() + 1, 0);
        sumPriority = 0;
        for (std::size_t i = 0; i < itemSpawnArray.size(); ++i) {
            int p = proxy->GetPriority(itemSpawnArray[i]);
            if (p < 0) {
                Log::Error("ItemSpawn: entry " + std::to_string(i) + " has the negative priority " +
                           std::to_string(p) + "; it counts as 0");
                p = 0;
            }
            sumPriority += p;
            itemPriorities[i + 1] = p == 0 ? ZERO_WEIGHT_MARK : sumPriority;
        }
    }

    int SumPriority() const { return sumPriority; }
    const std::vector<int>& ItemPriorities() const { return itemPriorities; }

    // An entry drawn with probability weight / SumPriority, or -1 when no
    // entry has weight (then no random number is drawn).
    int GetTemplate() const {
        if (sumPriority <= 0) return -1;
        const int r = Random::Range(0, sumPriority);
        // The marks rise with the index, so the entry whose range [lower
        // bound, mark) holds r is the first positive one whose mark exceeds r;
        // that is the same entry as the last one whose lower bound is <= r.
        for (std::size_t k = 0; k + 1 < itemPriorities.size(); ++k) {
            const int mark = itemPriorities[k + 1];
            if (mark != ZERO_WEIGHT_MARK && r < mark) return int(k);
        }
        return -1;
    }

private:
    ItemSpawnPriority* proxy;
    std::vector<T> itemSpawnArray;
    std::vector<int> itemPriorities;
    int sumPriority = 0;
};

}  // namespace prism
