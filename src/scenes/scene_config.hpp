#pragma once
// Scene tunables kept in content/ as JSON records, so they change without
// touching code. Members absent from the file keep their defaults.
#include <stdexcept>
#include <string>

#include "platform/core/content_path.hpp"
#include "platform/json/json_record.hpp"

namespace prism {

// Reads the file's members over `record`. Throws std::runtime_error naming
// the file when it is missing, not JSON, or has a member of the wrong kind.
template <JsonRecordType R>
void ReadSceneConfigInto(const std::string& relativePath, R& record) {
    std::string error;
    if (!JsonRecord::Read(ReadContentFile(relativePath), record, &error))
        throw std::runtime_error("scene config " + relativePath + ": " + error);
}

// A record of defaults with the file's members read over them.
template <JsonRecordType R>
R ReadSceneConfig(const std::string& relativePath) {
    R record;
    ReadSceneConfigInto(relativePath, record);
    return record;
}

}  // namespace prism
