#pragma once
// Asks Android for the runtime permissions the game needs, at most once per
// process, through the Java class RequestPermissionBridge of the Android
// build: static "isPermissionGranted(permission)" → boolean, and static
// "RequestPermissions(permission, …)" with one string argument per
// permission. Bridge failures are logged, not thrown.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace prism {

class RequestAndroidPermission : public Component {
public:
    static constexpr const char* BRIDGE_CLASS = "RequestPermissionBridge";

    // Android permission names, such as "android.permission.WRITE_EXTERNAL_STORAGE".
    std::vector<std::string> permissions;
    // Set by the first component that reached its first frame in this process.
    static inline bool requested = false;

    // False also when the bridge failed (logged).
    static bool IsPermissionGranted(const std::string& permission);
    static void RequestPermissions(const std::vector<std::string>& permissions);
    static void RequestPermission(const std::string& permission);

    // Asks for the whole list when its first permission is not granted yet.
    void Start() override;
};

}  // namespace prism
