/*
 * Builds the text by recursing up the parent chain, so the outermost name comes first.
 */
#include "platform/json/json_path.hpp"

namespace prism {

std::string JsonPath::ToString() const {
    if (IsRoot()) return "the record";
    // A root parent adds nothing: a top-level member reads "scores", not "the record.scores".
    std::string head = parent->IsRoot() ? "" : parent->ToString();
    if (member) return head.empty() ? member : head + "." + member;
    return (head.empty() ? "the record" : head) + "[" + std::to_string(index) + "]";
}

}  // namespace prism
