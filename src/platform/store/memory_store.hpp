#pragma once
// A store that lives only as long as the process: the default for tests and
// whenever no file store could be opened.
#include <functional>
#include <map>

#include "platform/store/key_value_store.hpp"

namespace prism {

class MemoryStore : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Flush() override { return true; }

protected:
    std::optional<Value> Read(std::string_view key) const override;
    bool Write(std::string_view key, const Value& value) override;

private:
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace prism
