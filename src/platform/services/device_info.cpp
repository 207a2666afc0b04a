/*
 * Keeps a random identifier for this device in Prefs, making one when the stored value is
 * unusable, and describes the operating system from uname or, in the browser, from the user agent.
 */
#include "platform/services/device_info.hpp"

#include <random>

#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"

#ifdef __EMSCRIPTEN__
#include <cstdlib>

#include <emscripten.h>
#else
#include <sys/utsname.h>
#endif

#ifdef __EMSCRIPTEN__
// allocateUTF8 copies the string to the C heap, so the caller has to free the result.
EM_JS(char*, prism_user_agent, (), { return allocateUTF8(navigator.userAgent); });
#endif

namespace prism {
namespace {

// Not the game's Random: an identifier must differ between devices whatever
// the game's seed, and making one must not shift the game's sequence.
std::string NewIdentifier() {
    std::random_device device;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id(32, '0');
    for (char& c : id) c = DIGITS[device() % 16];
    return id;
}

}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    std::string id = Prefs::GetString(UNIQUE_IDENTIFIER_KEY);
    if (!id.empty() && id.find('_') == std::string::npos) return id;
    id = NewIdentifier();
    // A failed store is only logged, and the caller still gets a well-formed identifier.
    if (!Prefs::SetString(UNIQUE_IDENTIFIER_KEY, id))
        Log::Error("DeviceInfo: the device identifier could not be stored; it will change at the next launch");
    return id;
}

std::string DeviceInfo::OperatingSystem() {
#ifdef __EMSCRIPTEN__
    char* agent = prism_user_agent();
    std::string text = agent ? agent : "Web";
    // Must come after text has copied the characters; free accepts null, so the "Web" fallback
    // needs no branch of its own.
    std::free(agent);
    return text;
#else
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
#endif
}

}  // namespace prism
