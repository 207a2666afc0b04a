// Replay files come from anywhere (a download, a board's client): any bytes
// either read as a replay or are refused with ReplayFormatError, within the
// codec's limits, and a replay read writes back to the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool asText : {false, true}) {
        Replay replay;
        try {
            replay = asText ? ReplayCodec::DecodeText(bytes) : ReplayCodec::Decode(bytes);
        } catch (const ReplayFormatError&) {
            continue;
        }
        if (replay.Steps() > ReplayCodec::MAX_STEPS) std::abort();
        if (ReplayCodec::Decode(ReplayCodec::Encode(replay)) != replay) std::abort();
        if (ReplayCodec::DecodeText(ReplayCodec::EncodeText(replay)) != replay) std::abort();
    }
    return 0;
}
