/*
 * Gives a Java reference its shared state: copies of an AndroidJavaObject point to one State, so a
 * field set through one copy is seen through the others, and a default-made object has no State
 * and acts as null. Construction and method calls go to AndroidBridge, while Get and Set touch
 * only the local field map.
 */
#include "platform/services/android_java_object.hpp"

#include <map>

#include "platform/services/android_bridge.hpp"

namespace prism {

struct AndroidJavaObject::State {
    std::string className;
    std::map<std::string, JavaValue> fields;
};

AndroidJavaObject::AndroidJavaObject(std::string className, std::vector<JavaValue> args)
    : state_(std::make_shared<State>(State{std::move(className), {}})) {
    // state_ exists by now, so the bridge receives a usable self; the name is read from it because
    // className has been moved from.
    AndroidBridge::Invoke(AndroidBridge::CallKind::New, state_->className, this, "", std::move(args));
}

const std::string& AndroidJavaObject::className() const {
    static const std::string none;
    return state_ ? state_->className : none;
}

JavaValue AndroidJavaObject::CallWith(const std::string& method, std::vector<JavaValue> args) {
    if (!state_) throw AndroidJavaException("java.lang.NullPointerException: " + method + " on a null object");
    return AndroidBridge::Invoke(AndroidBridge::CallKind::Call, state_->className, this, method, std::move(args));
}

JavaValue AndroidJavaObject::Get(const std::string& field) const {
    // Unlike CallWith, a null reference does not throw here: it reads as null, and Set on it is
    // dropped.
    if (!state_) return {};
    auto it = state_->fields.find(field);
    return it == state_->fields.end() ? JavaValue{} : it->second;
}

void AndroidJavaObject::Set(const std::string& field, JavaValue value) {
    if (state_) state_->fields[field] = std::move(value);
}

}  // namespace prism
