/*
 * Both methods go straight to AndroidBridge::Invoke with the stored class name and a null self,
 * because a static method or field has no instance behind it.
 */
#include "platform/services/android_java_class.hpp"

#include "platform/services/android_bridge.hpp"

namespace prism {

JavaValue AndroidJavaClass::CallStaticWith(const std::string& method, std::vector<JavaValue> args) {
    return AndroidBridge::Invoke(AndroidBridge::CallKind::CallStatic, className_, nullptr, method, std::move(args));
}

JavaValue AndroidJavaClass::GetStaticValue(const std::string& field) {
    return AndroidBridge::Invoke(AndroidBridge::CallKind::GetStatic, className_, nullptr, field, {});
}

}  // namespace prism
