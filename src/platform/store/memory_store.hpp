#pragma once
// A store that lives only as long as the process: the default for tests and
// whenever no file store could be opened.
#include <functional>
#include <map>

#include "platform/store/key_value_store.hpp"

namespace prism {

class MemoryStore : public KeyValueStore {
protected:
    std::optional<Value> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Apply(std::span<const Change> changes) override;
    bool Clear() override;
    bool Sync() override { return true; }

private:
    // Keys first written during play (a pickup's count) take slab memory.
    std::map<SlabString, Value, std::less<>, SlabAllocator<std::pair<const SlabString, Value>>> values;
};

}  // namespace prism
