#pragma once
// Thrown by the members of a social service that the service does not support.
#include <stdexcept>
#include <string>

namespace prism {

class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what + " is not implemented") {}
};

}  // namespace prism
