#pragma once
// What the game may know about the device: a unique identifier, made once
// and kept in the store (so it stays the same across launches), and the
// operating system's description.
#include <string>

namespace prism {

class DeviceInfo {
public:
    static constexpr const char* UNIQUE_IDENTIFIER_KEY = "DeviceUniqueIdentifier";

    // 32 lowercase hexadecimal digits (never a "_", which callers use as a
    // separator). A stored value that is empty or holds a "_" is replaced.
    static std::string UniqueIdentifier();
    // Such as "Linux 6.1.0-13-amd64" (system name and release).
    static std::string OperatingSystem();
};

}  // namespace prism
