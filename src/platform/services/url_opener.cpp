/*
 * Checks web addresses, records the accepted ones and, if launching is switched on, hands them to
 * the browser. OpenURL first turns a store link into its web form, so the checks see the final
 * address. The web build opens a window through JavaScript; other builds start a separate program,
 * whose process a later launch reaps.
 */
#include "platform/services/url_opener.hpp"

#include <algorithm>
#include <string_view>

#include "platform/core/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
// Passed to posix_spawnp, so the child gets this process's environment.
extern char** environ;
#endif

namespace prism {
namespace {

constexpr std::string_view MARKET_PREFIX = "market://";
constexpr std::string_view STORE_WEB_PREFIX = "https://play.google.com/store/apps/";

struct OpenerState {
    std::vector<std::string> opened;
    bool launches = false;
#ifndef __EMSCRIPTEN__
    std::vector<pid_t> children;
#endif
};

OpenerState& St() {
    static OpenerState state;
    return state;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsPlainAddress(std::string_view url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would be refused.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

void Launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ window.open(UTF8ToString($0), "_blank"); }, url.c_str());
#else
    auto& children = St().children;
    // Reap the openers started before; they end as soon as the browser has the address.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
#ifdef __APPLE__
    const char* program = "open";
#else
    const char* program = "xdg-open";
#endif
    // No shell: the address is one argument, whatever it contains.
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Error(std::string("UrlOpener: cannot start ") + program + " to open " + url);
        return;
    }
    children.push_back(pid);
#endif
}

}  // namespace

std::string UrlOpener::WebFormOf(const std::string& url) {
    if (!StartsWith(url, MARKET_PREFIX)) return url;
    return std::string(STORE_WEB_PREFIX) + url.substr(MARKET_PREFIX.size());
}

bool UrlOpener::OpenURL(const std::string& url) {
    const std::string address = WebFormOf(url);
    if (address.empty() || !IsPlainAddress(address) ||
        !(StartsWith(address, "http://") || StartsWith(address, "https://"))) {
        Log::Error("UrlOpener: refused to open \"" + url + "\": not an http(s) address");
        return false;
    }
    // Recorded whether or not a browser starts: the list and the result say that the address was
    // accepted.
    St().opened.push_back(address);
    Log::Info("UrlOpener: open " + address);
    if (St().launches) Launch(address);
    return true;
}

const std::vector<std::string>& UrlOpener::Opened() { return St().opened; }

void UrlOpener::SetLaunchesBrowser(bool on) { St().launches = on; }
bool UrlOpener::LaunchesBrowser() { return St().launches; }

void UrlOpener::Reset() {
    // Child processes stay listed, so the next launch can still reap them.
    St().opened.clear();
    St().launches = false;
}

}  // namespace prism
