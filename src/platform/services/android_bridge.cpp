/*
 * Stands in for the Java side of an Android app: calls are recorded, then answered from preset
 * failures and answers or by a few imitated platform classes. Invoke is where calls arrive, and
 * BuiltIn handles what no preset covers. Opening a link runs through several calls: parse stores
 * the text in a Uri object, setData stores that object in the intent, and startActivity digs the
 * text out again for UrlOpener. All of it rests on one process-wide state that Reset replaces.
 */
#include "platform/services/android_bridge.hpp"

#include <map>
#include <optional>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"

namespace prism {
namespace {

using Key = std::pair<std::string, std::string>;

struct BridgeState {
    std::vector<AndroidBridge::Call> calls;
    std::map<Key, JavaValue> answers;
    std::map<Key, std::string> failures;
    std::string packageName;
    std::optional<AndroidJavaObject> activity;
};

BridgeState& St() {
    static BridgeState state;
    return state;
}

const std::string* AsString(const JavaValue& v) { return std::get_if<std::string>(&v); }

AndroidJavaObject* AsObject(JavaValue& v) { return std::get_if<AndroidJavaObject>(&v); }

// Made on first use and then kept, so later requests get the same activity until Reset drops it.
AndroidJavaObject& Activity() {
    auto& activity = St().activity;
    if (!activity) activity.emplace(AndroidBridge::ACTIVITY_CLASS);
    return *activity;
}

// An empty result covers a value that is no object, an object of another class and a Uri without a
// string inside; StartActivity treats them alike.
std::string UriText(JavaValue& uri) {
    AndroidJavaObject* object = AsObject(uri);
    if (!object || object->className() != AndroidBridge::URI_CLASS) return "";
    const JavaValue text = object->Get("uri");
    const std::string* s = AsString(text);
    return s ? *s : "";
}

// Only the intent's data decides the outcome; an action set on it is not looked at. Failures
// surface as the Java exceptions a caller would have to catch on a phone.
void StartActivity(std::vector<JavaValue>& args) {
    AndroidJavaObject* intent = args.empty() ? nullptr : AsObject(args[0]);
    if (!intent || intent->IsNull())
        throw AndroidJavaException("java.lang.NullPointerException: startActivity without an intent");
    JavaValue data = intent->Get("data");
    const std::string uri = UriText(data);
    if (uri.empty() || !UrlOpener::OpenURL(uri))
        throw AndroidJavaException("android.content.ActivityNotFoundException: no activity handles the intent" +
                                   (uri.empty() ? std::string() : " for " + uri));
}

// The platform classes that behave as on a phone; null for everything else.
JavaValue BuiltIn(AndroidBridge::CallKind kind, const std::string& className, AndroidJavaObject* self,
                  const std::string& member, std::vector<JavaValue>& args) {
    using Kind = AndroidBridge::CallKind;
    if (kind == Kind::GetStatic && className == AndroidBridge::PLAYER_CLASS && member == "currentActivity")
        return Activity();
    if (kind == Kind::CallStatic && className == AndroidBridge::URI_CLASS && member == "parse") {
        AndroidJavaObject uri(AndroidBridge::URI_CLASS);
        uri.Set("uri", args.empty() ? JavaValue{} : args[0]);
        return uri;
    }
    // From here on only instance calls count; other static members and field reads without a match
    // above get an empty value.
    if (kind != Kind::Call || !self) return {};
    if (className == AndroidBridge::ACTIVITY_CLASS && member == "getPackageName") return St().packageName;
    if (className == AndroidBridge::ACTIVITY_CLASS && member == "startActivity") {
        StartActivity(args);
        return {};
    }
    if (className == AndroidBridge::URI_CLASS && member == "toString") return self->Get("uri");
    if (className == AndroidBridge::INTENT_CLASS && (member == "setData" || member == "setAction")) {
        self->Set(member == "setData" ? "data" : "action", args.empty() ? JavaValue{} : args[0]);
        // Hands the intent back so that setter calls can be chained.
        return *self;
    }
    return {};
}

}  // namespace

// Refers to the live record, which later calls extend and Reset empties; CallsTo gives copies
// instead.
const std::vector<AndroidBridge::Call>& AndroidBridge::Calls() { return St().calls; }

std::vector<AndroidBridge::Call> AndroidBridge::CallsTo(const std::string& className, const std::string& member) {
    std::vector<Call> out;
    for (const auto& c : St().calls)
        if (c.className == className && c.member == member) out.push_back(c);
    return out;
}

// One entry serves both a static method and a static field of that name; setting it again replaces
// the earlier answer.
void AndroidBridge::SetStaticAnswer(const std::string& className, const std::string& member, JavaValue answer) {
    St().answers[{className, member}] = std::move(answer);
}

void AndroidBridge::SetStaticFailure(const std::string& className, const std::string& member, std::string message) {
    St().failures[{className, member}] = std::move(message);
}

void AndroidBridge::SetPackageName(std::string packageName) { St().packageName = std::move(packageName); }

const std::string& AndroidBridge::PackageName() { return St().packageName; }

void AndroidBridge::Reset() { St() = BridgeState{}; }

JavaValue AndroidBridge::Invoke(CallKind kind, const std::string& className, AndroidJavaObject* self,
                                const std::string& member, std::vector<JavaValue> args) {
    BridgeState& s = St();
    // Recorded before anything can throw, so calls that end in an exception are in the record too.
    s.calls.push_back({kind, className, member, args});
    if (kind == CallKind::CallStatic || kind == CallKind::GetStatic) {
        const Key key{className, member};
        // Failures are looked up first: a member with both a failure and an answer set throws.
        // Instance calls skip both tables.
        if (auto it = s.failures.find(key); it != s.failures.end()) throw AndroidJavaException(it->second);
        if (auto it = s.answers.find(key); it != s.answers.end()) return it->second;
    }
    return BuiltIn(kind, className, self, member, args);
}

}  // namespace prism
