#pragma once
// Conversion of one record member between C++ and JSON: the scalars the
// records use, points and colours, vectors of them and nested records.
// Reading is strict about kinds (a string is never read as a number), so a
// wrong type is reported instead of being guessed at.
//
// A Vec3 is a list of three numbers, [x, y, z]. A Color is a list of three or
// four numbers, [r, g, b] or [r, g, b, a]; a missing alpha is 1, and an alpha
// of 1 is not written.
//
// A record may also say what a member must be, as a third argument to its
// visitor: `v("value", value, json_value::Range<int>{0, 100})` (a number, or
// every number of a list, within the range) or `v("id", id, json_value::REQUIRED)`
// (present, and a string not empty). Reading checks it and names the member
// that breaks it; writing ignores it.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/json/json_path.hpp"

namespace prism {

using OrderedJson = nlohmann::ordered_json;

class JsonRecordWriter;
class JsonRecordReader;

// A record declares its members once, in the order they are written:
//   template <class V> void Members(V& v) { v("a", a); v("b", b); }
template <class T>
concept JsonRecordType = requires(T& record, JsonRecordWriter& writer, JsonRecordReader& reader) {
    record.Members(writer);
    record.Members(reader);
};

namespace json_value {

OrderedJson ToJson(bool value, const JsonPath& path);
OrderedJson ToJson(int value, const JsonPath& path);
OrderedJson ToJson(std::int64_t value, const JsonPath& path);
// Non-finite numbers have no JSON form: they are logged and written as null.
OrderedJson ToJson(float value, const JsonPath& path);
OrderedJson ToJson(double value, const JsonPath& path);
OrderedJson ToJson(const std::string& value, const JsonPath& path);
OrderedJson ToJson(const Vec3& value, const JsonPath& path);
OrderedJson ToJson(const Color& value, const JsonPath& path);
template <class T>
OrderedJson ToJson(const std::vector<T>& values, const JsonPath& path);
template <JsonRecordType R>
OrderedJson ToJson(const R& record, const JsonPath& path);

// Each returns false with the reason in error, leaving out unspecified.
bool FromJson(const OrderedJson& json, bool& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, int& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, std::int64_t& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, float& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, double& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, std::string& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, Vec3& out, const JsonPath& path, std::string& error);
bool FromJson(const OrderedJson& json, Color& out, const JsonPath& path, std::string& error);
template <class T>
bool FromJson(const OrderedJson& json, std::vector<T>& out, const JsonPath& path, std::string& error);
template <JsonRecordType R>
bool FromJson(const OrderedJson& json, R& record, const JsonPath& path, std::string& error);

// "<path>: expected <expected>, got <kind of json>".
std::string Mismatch(const JsonPath& path, const char* expected, const OrderedJson& json);

// A member the text must give.
struct Required {};
inline constexpr Required REQUIRED{};

// The inclusive range a read number must lie within.
template <class T>
struct Range {
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();
};
template <class T>
constexpr Range<T> AtLeast(T min) {
    return {min, std::numeric_limits<T>::max()};
}

// "<path>: expected <range>, got <value>" when the value is outside.
std::string OutOfRange(const JsonPath& path, double min, double max, double value);

template <class T>
bool Check(const T& value, const Range<T>& range, const JsonPath& path, std::string& error) {
    // Written so that a NaN fails as well.
    if (value >= range.min && value <= range.max) return true;
    error = OutOfRange(path, double(range.min), double(range.max), double(value));
    return false;
}
template <class T>
bool Check(const std::vector<T>& values, const Range<T>& range, const JsonPath& path, std::string& error) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Check(values[i], range, path.Element(i), error)) return false;
    return true;
}
template <class T>
bool Check(const T&, Required, const JsonPath&, std::string&) {
    return true;
}
bool Check(const std::string& value, Required, const JsonPath& path, std::string& error);

}  // namespace json_value

// Adds each member to a JSON object, in declaration order.
class JsonRecordWriter {
public:
    JsonRecordWriter(OrderedJson& object, const JsonPath& path) : object(object), path(path) {}

    template <class T>
    void operator()(const char* name, const T& value) {
        object[name] = json_value::ToJson(value, path.Member(name));
    }
    template <class T, class Rule>
    void operator()(const char* name, const T& value, const Rule&) {
        (*this)(name, value);
    }

private:
    OrderedJson& object;
    const JsonPath& path;
};

// Overwrites each member present in a JSON object; absent members keep their
// values and members the record does not declare are ignored. Stops at the
// first error.
class JsonRecordReader {
public:
    JsonRecordReader(const OrderedJson& object, const JsonPath& path, std::string& error)
        : object(object), path(path), error(error) {}

    template <class T>
    void operator()(const char* name, T& value) {
        if (!ok) return;
        auto it = object.find(name);
        if (it != object.end()) ok = json_value::FromJson(*it, value, path.Member(name), error);
    }
    // A member with a rule (json_value::Range, json_value::REQUIRED): read,
    // then checked; an absent member breaks only REQUIRED.
    template <class T, class Rule>
    void operator()(const char* name, T& value, const Rule& rule) {
        if (!ok) return;
        const JsonPath member = path.Member(name);
        auto it = object.find(name);
        if (it == object.end()) {
            if constexpr (std::is_same_v<Rule, json_value::Required>) {
                error = member.ToString() + ": required, but missing";
                ok = false;
            }
            return;
        }
        ok = json_value::FromJson(*it, value, member, error) && json_value::Check(value, rule, member, error);
    }
    bool Ok() const { return ok; }

private:
    const OrderedJson& object;
    const JsonPath& path;
    std::string& error;
    bool ok = true;
};

namespace json_value {

template <class T>
OrderedJson ToJson(const std::vector<T>& values, const JsonPath& path) {
    OrderedJson array = OrderedJson::array();
    for (std::size_t i = 0; i < values.size(); ++i) array.push_back(ToJson(values[i], path.Element(i)));
    return array;
}

template <JsonRecordType R>
OrderedJson ToJson(const R& record, const JsonPath& path) {
    OrderedJson object = OrderedJson::object();
    JsonRecordWriter writer(object, path);
    // Members is declared once for reading and writing, so it is not const;
    // the writer only reads through the references it is given.
    const_cast<R&>(record).Members(writer);
    return object;
}

// A read array replaces the whole vector; each element starts from its
// default value, so a record element is read as if it were new.
template <class T>
bool FromJson(const OrderedJson& json, std::vector<T>& out, const JsonPath& path, std::string& error) {
    if (!json.is_array()) {
        error = Mismatch(path, "an array", json);
        return false;
    }
    std::vector<T> values;
    values.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        T element{};
        if (!FromJson(json[i], element, path.Element(i), error)) return false;
        values.push_back(std::move(element));
    }
    out = std::move(values);
    return true;
}

template <JsonRecordType R>
bool FromJson(const OrderedJson& json, R& record, const JsonPath& path, std::string& error) {
    if (!json.is_object()) {
        error = Mismatch(path, "an object", json);
        return false;
    }
    JsonRecordReader reader(json, path, error);
    record.Members(reader);
    return reader.Ok();
}

}  // namespace json_value
}  // namespace prism
