#pragma once
// Conversion of one record member between C++ and JSON: the scalars the
// records use, points and colours, vectors of them and nested records.
// Reading is strict about kinds (a string is never read as a number), so a
// wrong type is reported instead of being guessed at.
//
// A Vec3 is a list of three numbers, [x, y, z]. A Color is a list of three or
// four numbers, [r, g, b] or [r, g, b, a]; a missing alpha is 1, and an alpha
// of 1 is not written.
#include <cstdint>
#include <string>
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

}  // namespace json_value

// Adds each member to a JSON object, in declaration order.
class JsonRecordWriter {
public:
    JsonRecordWriter(OrderedJson& object, const JsonPath& path) : object(object), path(path) {}

    template <class T>
    void operator()(const char* name, const T& value) {
        object[name] = json_value::ToJson(value, path.Member(name));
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
