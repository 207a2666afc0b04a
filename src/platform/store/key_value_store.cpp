#include "platform/store/key_value_store.hpp"

#include <cmath>
#include <utility>

#include "platform/core/log.hpp"

namespace prism {
namespace {
template <class T>
T ReadAs(const std::optional<KeyValueStore::Value>& value, T def) {
    if (value) {
        if (auto* typed = std::get_if<T>(&*value)) return std::move(*typed);
    }
    return def;
}
}  // namespace

int KeyValueStore::GetInt(std::string_view key, int def) const { return ReadAs<int>(Read(key), def); }

float KeyValueStore::GetFloat(std::string_view key, float def) const { return ReadAs<float>(Read(key), def); }

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
    return ReadAs<std::string>(Read(key), std::move(def));
}

bool KeyValueStore::SetInt(std::string_view key, int value) { return Write(key, Value(value)); }

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("KeyValueStore: refused to store NaN under key \"" + std::string(key) + "\"");
        return false;
    }
    return Write(key, Value(value));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::string(value)));
}

}  // namespace prism
