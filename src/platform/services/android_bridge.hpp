#pragma once
// The Java side of the Android bridge on a machine without Android: it
// records every call that crosses the bridge and answers from settings, so
// tests can say what, for instance, "isPermissionGranted" returns.
//
// A few platform classes behave as on a phone, so that the game's store
// links work on the desktop:
//   - PLAYER_CLASS's static field "currentActivity" is the running activity,
//     whose "getPackageName" gives the package name set here, and whose
//     "startActivity" opens an intent's data URI with the system URL opener
//     (a store link in its web form); an intent without a URI it can open
//     throws "android.content.ActivityNotFoundException";
//   - "android.net.Uri".parse(string) makes a URI, "toString" gives it back;
//   - "android.content.Intent" keeps what "setData" and "setAction" give it
//     (each returns the intent).
// Any other call returns what was set for it, or null.
#include <string>
#include <vector>

#include "platform/services/android_java_object.hpp"

namespace prism {

class AndroidBridge {
public:
    static constexpr const char* PLAYER_CLASS = "com.prism.engine.PrismPlayer";
    static constexpr const char* ACTIVITY_CLASS = "android.app.Activity";
    static constexpr const char* URI_CLASS = "android.net.Uri";
    static constexpr const char* INTENT_CLASS = "android.content.Intent";

    enum class CallKind { New, Call, CallStatic, GetStatic };
    struct Call {
        CallKind kind;
        std::string className;
        // The method or field; empty for New.
        std::string member;
        std::vector<JavaValue> args;
    };

    static const std::vector<Call>& Calls();
    // The calls made to one member of a class, oldest first.
    static std::vector<Call> CallsTo(const std::string& className, const std::string& member);

    // What a static method or field of a class answers from now on.
    static void SetStaticAnswer(const std::string& className, const std::string& member, JavaValue answer);
    // Makes a static method throw a Java exception with this message.
    static void SetStaticFailure(const std::string& className, const std::string& member, std::string message);
    // The running application's package name, answered by the activity.
    static void SetPackageName(std::string packageName);
    static const std::string& PackageName();

    // Forgets calls, answers, failures and the package name.
    static void Reset();

    // The bridge's entry point for AndroidJavaObject and AndroidJavaClass.
    static JavaValue Invoke(CallKind kind, const std::string& className, AndroidJavaObject* self,
                            const std::string& member, std::vector<JavaValue> args);
};

}  // namespace prism
