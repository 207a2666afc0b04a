/*
 * Turns a map of typed values into one JSON text and back. The object that holds a key decides the
 * type on the way in, so the form of a number does not matter for that. Decoding stops at the
 * first fault and returns no partial map, only the error text.
 */
#include "platform/store/store_document.hpp"

#include <cmath>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace prism {
namespace {
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";
}  // namespace

std::string EncodeStoreDocument(const StoreValues& values) {
    // All three objects are written even when empty, so an empty store is still a valid document.
    nlohmann::json doc = {{INTS, nlohmann::json::object()},
                          {FLOATS, nlohmann::json::object()},
                          {STRINGS, nlohmann::json::object()}};
    // A float widens to double exactly, so narrowing it again on decoding gives the same float.
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) doc[INTS][key] = *i;
        else if (auto* f = std::get_if<float>(&value)) {
            // JSON has no infinities; they are kept as marker texts instead of being lost.
            if (std::isinf(*f)) doc[FLOATS][key] = *f > 0 ? "inf" : "-inf";
            else doc[FLOATS][key] = double(*f);
        } else doc[STRINGS][key] = std::get<std::string>(value);
    }
    return doc.dump();
}

std::optional<StoreValues> DecodeStoreDocument(const std::string& text, std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    StoreValues values;
    // A kind that is absent counts as empty. A key present in several objects keeps its first
    // value, since emplace does not replace: ints win over floats, floats over strings.
    for (std::string_view kind : {INTS, FLOATS, STRINGS}) {
        auto it = doc.find(kind);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            error = "\"" + std::string(kind) + "\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : it->items()) {
            const std::string where = std::string(kind) + "." + key;
            if (kind == INTS) {
                // Read as 64 bits so the range can be checked before narrowing: 2147483648 is
                // refused, and so is 3.0, which is not an integer in JSON terms.
                if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
                    value.get<int64_t>() > std::numeric_limits<int>::max()) {
                    error = where + " is not a 32-bit integer";
                    return std::nullopt;
                }
                values.emplace(key, int(value.get<int64_t>()));
            } else if (kind == FLOATS) {
                // Whole numbers are accepted too: 5 becomes 5.0f.
                if (value.is_number()) values.emplace(key, float(value.get<double>()));
                else if (value == "inf") values.emplace(key, std::numeric_limits<float>::infinity());
                else if (value == "-inf") values.emplace(key, -std::numeric_limits<float>::infinity());
                else {
                    error = where + " is not a number";
                    return std::nullopt;
                }
            } else {
                if (!value.is_string()) {
                    error = where + " is not a string";
                    return std::nullopt;
                }
                values.emplace(key, value.get<std::string>());
            }
        }
    }
    return values;
}

}  // namespace prism
