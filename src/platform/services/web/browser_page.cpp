/*
 * Calls a web page function from C++: the arguments travel as one JSON array, the JavaScript half
 * finds and applies the function, and a missing function or a thrown exception comes back as a
 * reason string that is logged before false is returned.
 */
#include "platform/services/web/browser_page.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "platform/core/log.hpp"

namespace prism {
namespace {

// 0 when called; otherwise 1 with the reason in *error (freed by the caller).
EM_JS(int, prism_page_call, (const char* name, const char* argumentsJson, char** error), {
    const path = UTF8ToString(name).split(".");
    let owner = window;
    for (let i = 0; i + 1 < path.length && owner; ++i) owner = owner[path[i]];
    const target = owner ? owner[path[path.length - 1]] : undefined;
    if (typeof target !== "function") {
        // HEAPU32 is indexed in 4-byte words, so the address is divided by 4: 1024 becomes index
        // 256.
        HEAPU32[error >> 2] = allocateUTF8("the page has no function " + UTF8ToString(name));
        return 1;
    }
    try {
        // Applied with its owner, so that console.log sees console as its this.
        target.apply(owner, JSON.parse(UTF8ToString(argumentsJson)));
        return 0;
    } catch (e) {
        HEAPU32[error >> 2] = allocateUTF8(String(e && e.message ? e.message : e));
        return 1;
    }
});

}  // namespace

bool BrowserPage::Call(const JavaScriptBridge::Call& call) {
    nlohmann::json arguments = nlohmann::json::array();
    for (const auto& argument : call.arguments) {
        if (auto* number = std::get_if<int32_t>(&argument)) arguments.push_back(*number);
        else arguments.push_back(std::get<std::string>(argument));
    }
    char* error = nullptr;
    if (prism_page_call(call.function.c_str(), arguments.dump().c_str(), &error) == 0) return true;
    // Copied first, because the buffer is released on the next line.
    const std::string reason = error ? error : "unknown";
    std::free(error);
    Log::Error("BrowserPage: " + call.function + " failed: " + reason);
    return false;
}

}  // namespace prism
