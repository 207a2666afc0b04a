/*
 * Wraps the JSON library's parsing and writing so that its exceptions stay inside: bad text
 * becomes false with a reason, and bad UTF-8 becomes a logged substitution.
 */
#include "platform/json/json_record.hpp"

#include "platform/core/log.hpp"

namespace prism {

bool JsonRecord::Parse(std::string_view text, OrderedJson& json, std::string& error) {
    try {
        json = OrderedJson::parse(text.begin(), text.end());
        return true;
    } catch (const OrderedJson::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
}

std::string JsonRecord::Dump(const OrderedJson& json) {
    try {
        // The default mode throws on invalid UTF-8, which is what leads to the fallback.
        return json.dump();
    } catch (const OrderedJson::exception& e) {
        // Only text that is not UTF-8 fails; keep the rest of the record.
        Log::Error(std::string("JsonRecord: a string is not valid UTF-8; written with replacement characters (") +
                   e.what() + ")");
        // Same compact layout as above; only the error handling differs.
        return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
}

}  // namespace prism
