#pragma once
// A fault in how the sim was called (flags, files): reported as one line on
// stderr with exit code 2.
#include <stdexcept>

namespace prism {

class SimUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace prism
