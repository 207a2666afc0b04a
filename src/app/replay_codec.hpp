#pragma once
// The replay file: compact, versioned and checked. Little-endian throughout:
//   "PRRP", format version (1 byte),
//   content hash (8), random state (4 x 4), frame time (float, 4), step phase (double, 8),
//   scene (varint length + ASCII), level (zigzag varint), score (zigzag varint),
//   run count (varint), then each run as one varint: (steps - 1) << 3 | request,
//   where request = (swipe + 1) | click << 2,
//   and last a CRC-32 of every byte before it (4).
// Decode reads nothing but its input: a broken, truncated or oversized file
// is refused with a message naming what is wrong, never half read.
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/replay.hpp"

namespace prism {

// A replay file that cannot be read: the message says why.
class ReplayFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReplayCodec {
public:
    static constexpr uint8_t FORMAT_VERSION = 1;
    // Far beyond any run a person plays (a two-hour run is 360,000 steps);
    // bounds what a file can make a reader allocate or play.
    static constexpr std::size_t MAX_BYTES = 1 << 20;
    static constexpr uint64_t MAX_STEPS = 2'000'000;
    static constexpr std::size_t MAX_SCENE_NAME = 64;

    // Throws ReplayFormatError for a replay no reader would take back (a
    // request out of range, a scene name that is not printable ASCII).
    static std::string Encode(const Replay& replay);
    // Throws ReplayFormatError.
    static Replay Decode(std::string_view bytes);

    // The file as store text (base64), and back; DecodeText throws ReplayFormatError.
    static std::string EncodeText(const Replay& replay);
    static Replay DecodeText(std::string_view text);
};

}  // namespace prism
