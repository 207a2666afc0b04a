#pragma once
// Records as JSON text: members in the order the record declares them,
// compact, and "overwrite on read" — members absent from the text keep the
// values they had.
#include <string>
#include <string_view>

#include "platform/json/json_value.hpp"

namespace prism {

class JsonRecord {
public:
    template <JsonRecordType R>
    static std::string Write(const R& record) {
        return Dump(json_value::ToJson(record, JsonPath{}));
    }

    // Text that is not JSON, not an object, or has a member of the wrong type
    // or out of range returns false with the reason in error, and leaves the
    // record as it was.
    template <JsonRecordType R>
    static bool Read(std::string_view text, R& record, std::string* error = nullptr) {
        std::string reason;
        OrderedJson json;
        R updated = record;
        bool ok = Parse(text, json, reason) && json_value::FromJson(json, updated, JsonPath{}, reason);
        if (ok)
            record = std::move(updated);
        else if (error)
            *error = std::move(reason);
        return ok;
    }

private:
    static bool Parse(std::string_view text, OrderedJson& json, std::string& error);
    static std::string Dump(const OrderedJson& json);
};

}  // namespace prism
