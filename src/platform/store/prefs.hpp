#pragma once
// The process's current key-value store, as game code reaches it. Until a
// store is set (or OpenDefault succeeds) it is a MemoryStore.
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/store/key_value_store.hpp"

namespace prism {

class Prefs {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "prismrun.db";

    // The reference stays valid until the next SetCurrent or OpenDefault.
    static KeyValueStore& Current();
    // Null installs a fresh MemoryStore.
    static void SetCurrent(std::shared_ptr<KeyValueStore> store);
    // Opens "<dataDir>/prismrun.db" (creating the folder) and makes it current.
    // On failure it logs why, keeps the current store and returns false.
    // Not in the browser build, which has no files to keep a store in.
    static bool OpenDefault(const std::filesystem::path& dataDir);
    // The folder OpenDefault opened the current store in: the application's
    // persistent data folder. Empty while the store is not kept in a folder.
    static const std::filesystem::path& DataFolder();

    static int GetInt(std::string_view key, int def = 0) { return Current().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Current().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string def = "") {
        return Current().GetString(key, std::move(def));
    }
    static bool SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) { return Current().SetString(key, value); }
    static std::optional<KeyValueStore::Value> Get(std::string_view key) { return Current().Get(key); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
    static bool DeleteAll() { return Current().DeleteAll(); }
    static bool Flush() { return Current().Flush(); }

private:
    static void SetCurrentKeptIn(std::shared_ptr<KeyValueStore> store, const std::filesystem::path& dataDir);
};

}  // namespace prism
