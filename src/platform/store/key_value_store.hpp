#pragma once
// The persistent key-value store the game keeps its settings and progress in.
// Integers, floats and strings are distinct kinds: reading a key as another
// kind than it was written with gives the default, as when it is absent.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace prism {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore() = default;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    // Each returns false (and logs why) when the value could not be stored.
    bool SetInt(std::string_view key, int value);
    // NaN is refused: it cannot be stored faithfully and is always a fault upstream.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    virtual bool HasKey(std::string_view key) const = 0;
    // Deleting an absent key succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Makes every value written so far durable.
    virtual bool Flush() = 0;

protected:
    // The value under the key, of whatever kind; nullopt when absent or unreadable.
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    virtual bool Write(std::string_view key, const Value& value) = 0;
};

}  // namespace prism
