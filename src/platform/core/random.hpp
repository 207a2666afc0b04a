#pragma once
// The game's one source of randomness. Seedable, and the same sequence on
// every platform for the same seed (no standard-library distributions).
#include <array>
#include <cstdint>

namespace prism {

class Random {
public:
    // The seed the source starts from until InitState is called.
    static constexpr uint64_t DEFAULT_SEED = 1;

    // The source's whole state, to go on later (a replayed run) exactly where it was.
    using StateWords = std::array<uint32_t, 4>;

    static void InitState(uint64_t seed);
    static StateWords GetState();
    // An all-zero state would give zeros for ever: it is refused (std::invalid_argument).
    static void SetState(const StateWords& state);
    // Uniform in [0, 1].
    static float value();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static uint32_t NextUInt();
};

}  // namespace prism
