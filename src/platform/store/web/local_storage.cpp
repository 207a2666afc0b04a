/*
 * Reads and writes one text in the browser's localStorage. The JavaScript functions catch what the
 * browser throws and pass it back as an allocated text; the C++ side copies and frees that text
 * and throws it as a std::runtime_error.
 */
#include "platform/store/web/local_storage.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace prism {
namespace {

// Each returns 0 on success; otherwise 1 and the browser's reason in *error
// (freed by the caller). A read of an absent name leaves *text null.
EM_JS(int, prism_local_storage_get, (const char* name, char** text, char** error), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(name));
        // Shifting by 2 turns the byte address into an index of 32-bit words: address 1024 is word
        // 256. An empty stored text still gets an allocation, so it differs from an absent one.
        HEAPU32[text >> 2] = value === null ? 0 : allocateUTF8(value);
        return 0;
    } catch (e) {
        HEAPU32[error >> 2] = allocateUTF8(String(e && e.name ? e.name + ": " + e.message : e));
        return 1;
    }
});

EM_JS(int, prism_local_storage_set, (const char* name, const char* text, char** error), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        HEAPU32[error >> 2] = allocateUTF8(String(e && e.name ? e.name + ": " + e.message : e));
        return 1;
    }
});

std::string Take(char* text) {
    // Frees the buffer even if copying it into the string throws.
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text ? std::string(text) : std::string();
}

void Set(const std::string& name, const std::string& text) {
    char* error = nullptr;
    if (prism_local_storage_set(name.c_str(), text.c_str(), &error) != 0)
        throw std::runtime_error("localStorage: " + Take(error));
}

}  // namespace

std::optional<std::string> LocalStorage::Load() {
    char* text = nullptr;
    char* error = nullptr;
    if (prism_local_storage_get(name_.c_str(), &text, &error) != 0)
        throw std::runtime_error("localStorage: " + Take(error));
    // Tested before Take, which would turn null into an empty text and hide that nothing is
    // stored.
    if (!text) return std::nullopt;
    return Take(text);
}

void LocalStorage::Save(const std::string& text) { Set(name_, text); }

void LocalStorage::SaveAside(const std::string& text) { Set(name_ + ".damaged", text); }

}  // namespace prism
