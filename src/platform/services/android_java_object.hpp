#pragma once
// The Android Java bridge as game code reaches it: Java objects and classes,
// method calls and static fields, with arguments and results of the kinds the
// game passes (boolean, int, string, object). This machine has no Java side;
// AndroidBridge stands in for it, records every call and answers from its
// settings.
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace prism {

// A Java exception thrown by a call across the bridge.
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidJavaObject;
// A Java value: null (monostate), boolean, int, string or object.
using JavaValue = std::variant<std::monostate, bool, int, std::string, AndroidJavaObject>;

class AndroidJavaObject {
public:
    // The null reference.
    AndroidJavaObject() = default;
    // A new instance made with the constructor taking `args`.
    explicit AndroidJavaObject(std::string className, std::vector<JavaValue> args = {});

    bool IsNull() const { return !state_; }
    // Empty for the null reference.
    const std::string& className() const;

    // Calls an instance method. A call on the null reference throws
    // AndroidJavaException ("java.lang.NullPointerException").
    JavaValue CallWith(const std::string& method, std::vector<JavaValue> args);
    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args);

    // The object's own fields, as the Java side keeps them.
    JavaValue Get(const std::string& field) const;
    void Set(const std::string& field, JavaValue value);

    // Same Java object (references compare by identity).
    bool operator==(const AndroidJavaObject& other) const { return state_ == other.state_; }

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The value as R: null reads as false, 0, "" or the null object; another kind
// throws AndroidJavaException.
template <class R>
R JavaCast(JavaValue value);

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, A&&... args) {
    return JavaCast<R>(CallWith(method, std::vector<JavaValue>{JavaValue(std::forward<A>(args))...}));
}

template <class R>
R JavaCast(JavaValue value) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        if (std::holds_alternative<std::monostate>(value)) return R{};
        if (auto* r = std::get_if<R>(&value)) return std::move(*r);
        throw AndroidJavaException("java.lang.ClassCastException: the bridge returned another kind of value");
    }
}

}  // namespace prism
