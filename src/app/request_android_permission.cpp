/*
 * Passes permission checks and requests to a Java bridge class and turns its exceptions into log
 * entries. RequestPermission goes through RequestPermissions and so shares its error handling.
 */
#include "app/request_android_permission.hpp"

#include "platform/core/log.hpp"
#include "platform/services/android_java_class.hpp"

namespace prism {

bool RequestAndroidPermission::IsPermissionGranted(const std::string& permission) {
    try {
        return AndroidJavaClass(BRIDGE_CLASS).CallStatic<bool>("isPermissionGranted", permission);
    } catch (const AndroidJavaException& e) {
        Log::Exception(std::string("RequestAndroidPermission: isPermissionGranted: ") + e.what());
        return false;
    }
}

void RequestAndroidPermission::RequestPermissions(const std::vector<std::string>& permissions) {
    std::vector<JavaValue> args(permissions.begin(), permissions.end());
    try {
        AndroidJavaClass(BRIDGE_CLASS).CallStaticWith("RequestPermissions", std::move(args));
    } catch (const AndroidJavaException& e) {
        Log::Exception(std::string("RequestAndroidPermission: RequestPermissions: ") + e.what());
    }
}

void RequestAndroidPermission::RequestPermission(const std::string& permission) { RequestPermissions({permission}); }

void RequestAndroidPermission::Start() {
    if (requested) return;
    // Set before the list is looked at, so a component with an empty list also uses up the
    // process's one automatic request.
    requested = true;
    if (permissions.empty()) return;
    // A bridge failure in the check reads as not granted, so the request is still tried.
    if (!IsPermissionGranted(permissions.front())) RequestPermissions(permissions);
}

}  // namespace prism
