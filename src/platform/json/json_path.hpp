#pragma once
// Where in a record a value sits ("inner.scores[2]"), for error messages. The
// chain lives on the stack while a record is read or written and is only
// turned into text when something goes wrong.
#include <cstddef>
#include <string>

namespace prism {

struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* member = nullptr;  // null for an array element
    std::size_t index = 0;

    JsonPath Member(const char* name) const { return {this, name, 0}; }
    JsonPath Element(std::size_t i) const { return {this, nullptr, i}; }
    bool IsRoot() const { return parent == nullptr; }
    std::string ToString() const;
};

}  // namespace prism
