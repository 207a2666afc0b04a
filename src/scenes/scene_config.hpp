#pragma once
// Scene tunables kept in content/ as JSON records, so they change without
// touching code. Members absent from the file keep their defaults.
#include <stdexcept>
#include <string>

#include "platform/core/content_path.hpp"
#include "platform/json/json_record.hpp"

namespace prism {

// Throws std::runtime_error naming the file when it is missing, not JSON, or
// has a member of the wrong kind.
template <JsonRecordType R>
R ReadSceneConfig(const std::string& relativePath) {
    R record;
    std::string error;
    if (!JsonRecord::Read(ReadContentFile(relativePath), record, &error))
        throw std::runtime_error("scene config " + relativePath + ": " + error);
    return record;
}

}  // namespace prism
