/*
 * Converts single values between C++ and JSON, and words the errors for values that do not fit.
 * Writers return JSON and log numbers it cannot hold; readers return false with a reason that
 * starts with the value's path. A reader assigns its output only after the checks pass, so a
 * failed read leaves it unchanged. Vectors and colours are lists whose elements go through the
 * float conversions, with the index added to the path.
 */
#include "platform/json/json_value.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/log.hpp"

namespace prism::json_value {
namespace {
// Doubles from here on round to float infinity; just below they round to the
// largest float (whose shortest text, 3.4028235e+38, lies above it).
constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;

// The path makes the log line precise, as in "pos[1] is nan". Returning nullptr produces a JSON
// null.
OrderedJson NonFinite(double value, const JsonPath& path) {
    Log::Error("JsonRecord: " + path.ToString() + " is " + std::to_string(value) +
               ", which JSON cannot hold; written as null");
    return nullptr;
}

template <class Int>
bool IntegerFromJson(const OrderedJson& json, Int& out, const JsonPath& path, std::string& error) {
    // Decided by how the number is written: 3 passes, while 3.0 is a floating-point number and is
    // refused.
    if (!json.is_number_integer()) {
        error = Mismatch(path, "an integer", json);
        return false;
    }
    // Unsigned and signed values are compared in their own types. Read as signed,
    // 18446744073709551615 would turn into -1 and seem to fit; compared as unsigned it is refused.
    // For an int, 3000000000 is above 2147483647 and is refused too.
    bool fits = json.is_number_unsigned()
                    ? json.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<Int>::max())
                    : json.get<std::int64_t>() >= std::numeric_limits<Int>::min() &&
                          json.get<std::int64_t>() <= std::numeric_limits<Int>::max();
    if (!fits) {
        error = path.ToString() + ": " + json.dump() + " is out of range";
        return false;
    }
    out = json.is_number_unsigned() ? Int(json.get<std::uint64_t>()) : Int(json.get<std::int64_t>());
    return true;
}

// A list of `least` to `most` numbers into `out`; `expected` names the form.
bool NumbersFromJson(const OrderedJson& json, float* out, std::size_t least, std::size_t most, const char* expected,
                     const JsonPath& path, std::string& error) {
    if (!json.is_array()) {
        error = Mismatch(path, expected, json);
        return false;
    }
    // Also protects `out`, which must have room for `most` floats.
    if (json.size() < least || json.size() > most) {
        error = path.ToString() + ": expected " + expected + ", got a list of " + std::to_string(json.size());
        return false;
    }
    // A failure midway leaves the earlier elements written, so callers pass a local array and copy
    // it out only on success.
    for (std::size_t i = 0; i < json.size(); ++i)
        if (!FromJson(json[i], out[i], path.Element(i), error)) return false;
    return true;
}
}  // namespace

OrderedJson ToJson(bool value, const JsonPath&) { return value; }
OrderedJson ToJson(int value, const JsonPath&) { return value; }
OrderedJson ToJson(std::int64_t value, const JsonPath&) { return value; }
OrderedJson ToJson(const std::string& value, const JsonPath&) { return value; }

OrderedJson ToJson(const Vec3& value, const JsonPath& path) {
    return {ToJson(value.x, path.Element(0)), ToJson(value.y, path.Element(1)), ToJson(value.z, path.Element(2))};
}

OrderedJson ToJson(const Color& value, const JsonPath& path) {
    OrderedJson rgb = {ToJson(value.r, path.Element(0)), ToJson(value.g, path.Element(1)),
                       ToJson(value.b, path.Element(2))};
    // An alpha of 1 is left out, and the reader fills it in again: opaque red is [1,0,0], half
    // transparent [1,0,0,0.5].
    if (value.a != 1) rgb.push_back(ToJson(value.a, path.Element(3)));
    return rgb;
}

OrderedJson ToJson(float value, const JsonPath& path) {
    if (!std::isfinite(value)) return NonFinite(value, path);
    // The shortest text that reads back as this float ("0.1", not the
    // double 0.10000000149011612), kept only if it really reads back exactly.
    char text[32];
    // to_chars adds no terminator, so written.ptr marks the end of the text for from_chars.
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    // Going through double rounds twice, hence the comparison after narrowing. The sign is
    // compared separately because -0.0 == 0.0.
    if (float(shortest) == value && std::signbit(shortest) == std::signbit(value)) return shortest;
    // Widening a float to double is exact, so this form reads back correctly, only with more
    // digits.
    return double(value);
}

OrderedJson ToJson(double value, const JsonPath& path) {
    if (!std::isfinite(value)) return NonFinite(value, path);
    return value;
}

bool FromJson(const OrderedJson& json, bool& out, const JsonPath& path, std::string& error) {
    if (!json.is_boolean()) {
        error = Mismatch(path, "true or false", json);
        return false;
    }
    out = json.get<bool>();
    return true;
}

bool FromJson(const OrderedJson& json, int& out, const JsonPath& path, std::string& error) {
    return IntegerFromJson(json, out, path, error);
}

bool FromJson(const OrderedJson& json, std::int64_t& out, const JsonPath& path, std::string& error) {
    return IntegerFromJson(json, out, path, error);
}

bool FromJson(const OrderedJson& json, float& out, const JsonPath& path, std::string& error) {
    double wide = 0;
    // Read as a double first, so that the range can be judged before narrowing.
    if (!FromJson(json, wide, path, error)) return false;
    // 1e39 is refused here instead of becoming infinity, while 3.4028235e+38 passes and rounds to
    // the largest float. Tiny values are not refused: 1e-50 becomes 0.
    if (std::abs(wide) >= FLOAT_OVERFLOW) {
        error = path.ToString() + ": " + json.dump() + " is out of range";
        return false;
    }
    out = float(wide);
    return true;
}

bool FromJson(const OrderedJson& json, double& out, const JsonPath& path, std::string& error) {
    // Integers count as numbers, so 3 reads as 3.0; null does not.
    if (!json.is_number()) {
        error = Mismatch(path, "a number", json);
        return false;
    }
    out = json.get<double>();
    return true;
}

bool FromJson(const OrderedJson& json, std::string& out, const JsonPath& path, std::string& error) {
    if (!json.is_string()) {
        error = Mismatch(path, "a string", json);
        return false;
    }
    out = json.get<std::string>();
    return true;
}

bool FromJson(const OrderedJson& json, Vec3& out, const JsonPath& path, std::string& error) {
    float xyz[3];
    if (!NumbersFromJson(json, xyz, 3, 3, "a list of 3 numbers (x, y, z)", path, error)) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool FromJson(const OrderedJson& json, Color& out, const JsonPath& path, std::string& error) {
    // Alpha starts at 1 because a list of three numbers never writes the fourth element.
    float rgba[4] = {0, 0, 0, 1};
    if (!NumbersFromJson(json, rgba, 3, 4, "a list of 3 or 4 numbers (r, g, b and an optional a)", path, error))
        return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

// Gives texts such as "scores[2]: expected an integer, got string". The library's type name is
// "number" for whole and fractional values alike.
std::string Mismatch(const JsonPath& path, const char* expected, const OrderedJson& json) {
    return path.ToString() + ": expected " + expected + ", got " + json.type_name();
}

// A bound at or beyond the limits of int is treated as no bound. With min 0 and max at the int
// limit, -3 gives "expected 0 or more, got -3"; with 1 and 3, a 5 gives "expected from 1 to 3, got
// 5".
std::string OutOfRange(const JsonPath& path, double min, double max, double value) {
    auto shown = [](double v) {
        std::ostringstream text;
        // A stream prints 1 as "1", where std::to_string would give "1.000000".
        text << v;
        return text.str();
    };
    std::string expected;
    // Tested first, so if both bounds are open the message names the lower one.
    if (max >= double(std::numeric_limits<int>::max()))
        expected = shown(min) + " or more";
    else if (min <= double(std::numeric_limits<int>::min()))
        expected = shown(max) + " or less";
    else
        expected = "from " + shown(min) + " to " + shown(max);
    return path.ToString() + ": expected " + expected + ", got " + shown(value);
}

// The unnamed Required parameter only selects this overload. A string holding just a space passes.
bool Check(const std::string& value, Required, const JsonPath& path, std::string& error) {
    if (!value.empty()) return true;
    error = path.ToString() + ": expected a non-empty string, got an empty one";
    return false;
}

}  // namespace prism::json_value
