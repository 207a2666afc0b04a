#pragma once
// A whole store as one JSON text, for backends that keep it under a single
// name (the browser's localStorage): a commit then rewrites the one text, so
// it lands whole or not at all. Each kind has its own object, so an integer
// and a float of the same value stay apart:
//   {"ints":{"diamond_0":12},"floats":{"MusicVoice":0.5},"strings":{"name":"Ann"}}
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/store/key_value_store.hpp"

namespace prism {

using StoreValues = std::map<std::string, KeyValueStore::Value, std::less<>>;

std::string EncodeStoreDocument(const StoreValues& values);
// Nullopt, with `error` saying what is wrong, for a text that is not such a document.
std::optional<StoreValues> DecodeStoreDocument(const std::string& text, std::string& error);

}  // namespace prism
