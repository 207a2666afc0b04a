/*
 * Holds only a class name and turns typed static calls and field reads into bridge calls: the
 * templates wrap arguments as JavaValue and convert the answer with JavaCast, and the untyped
 * methods do the crossing.
 */
#pragma once
// A Java class across the Android bridge: its static methods and fields.
#include <string>
#include <vector>

#include "platform/services/android_java_object.hpp"

namespace prism {

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
    const std::string& className() const { return className_; }

    JavaValue CallStaticWith(const std::string& method, std::vector<JavaValue> args);
    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) {
        // With R left as void the answer is dropped whatever its kind.
        return JavaCast<R>(CallStaticWith(method, std::vector<JavaValue>{JavaValue(std::forward<A>(args))...}));
    }
    JavaValue GetStaticValue(const std::string& field);
    template <class R>
    R GetStatic(const std::string& field) {
        return JavaCast<R>(GetStaticValue(field));
    }

private:
    std::string className_;
};

}  // namespace prism
