/*
 * Splits a dotted version into integers and keeps the text beside them: equality compares the
 * text, ordering compares the integers. The system's version is first cut out of a longer
 * description and then parsed by the same constructor.
 */
#include "app/version.hpp"

#include <charconv>
#include <regex>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/services/device_info.hpp"

namespace prism {
namespace {

// from_chars stops at the first character that does not fit, so the end must be checked too: "10a"
// yields 10 but stops at the "a" and is refused. Overflow is tested first because it has its own
// exception type.
int ParsePart(const std::string& text, const std::string& part) {
    int value = 0;
    const char* first = part.data();
    const char* last = part.data() + part.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("version \"" + text + "\": part \"" + part + "\" is too large");
    if (part.empty() || ec != std::errc() || end != last)
        throw std::invalid_argument("version \"" + text + "\": part \"" + part + "\" is not an integer");
    return value;
}

}  // namespace

Version::Version(std::string v) : versionString(std::move(v)) {
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = versionString.find('.', start);
        // For "1.2" the parts are "1" (start 0, dot 1) and "2" (start 2, no dot). Without a dot
        // the count is huge and substr clips it to the end. "1." leaves an empty last part, which
        // ParsePart refuses.
        versionArr.push_back(ParsePart(versionString, versionString.substr(start, dot - start)));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

std::string Version::FindVersionIn(const std::string& text) {
    // The dot is literal: "6.1.0-13-amd64" gives "6.1.0", not "6.1.0-13".
    static const std::regex pattern("[0-9]+(\\.[0-9]+)*");
    std::smatch match;
    return std::regex_search(text, match, pattern) ? match.str() : std::string();
}

Version Version::CurrentOSVersion() {
    const std::string os = DeviceInfo::OperatingSystem();
    std::string found = FindVersionIn(os);
    if (found.empty()) {
        Log::Warning("Version: no version number in the operating system's description \"" + os + "\"");
        found = "0";
    }
    return Version(found);
}

bool Version::GT(const Version& b) const {
    const std::size_t common = std::min(versionArr.size(), b.versionArr.size());
    // "1.10" beats "1.9" because 10 > 9 as integers, though the text would sort the other way.
    for (std::size_t i = 0; i < common; ++i)
        if (versionArr[i] != b.versionArr[i]) return versionArr[i] > b.versionArr[i];
    return versionArr.size() > b.versionArr.size();
}

}  // namespace prism
