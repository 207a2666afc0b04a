/*
 * Keeps one process-wide generator state of four 32-bit words, which NextUInt steps and the value
 * and Range functions draw from. InitState and SetState overwrite that state, and GetState copies
 * it out. The results depend on the order of draws, so one more draw shifts all that follow.
 */
#include "platform/core/random.hpp"

#include <stdexcept>

namespace prism {
namespace {
// xoshiro128** seeded through splitmix64.
struct RandomState {
    uint32_t s[4];
};
RandomState& State();
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
void Seed(RandomState& st, uint64_t seed) {
    // Each call advances `seed` by reference, so the two draws differ.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    st.s[0] = uint32_t(a);
    st.s[1] = uint32_t(a >> 32);
    st.s[2] = uint32_t(b);
    st.s[3] = uint32_t(b >> 32);
}
RandomState& State() {
    // Built on the first call, so it is ready even for a draw made during static initialisation.
    static RandomState st = [] {
        RandomState r{};
        Seed(r, Random::DEFAULT_SEED);
        return r;
    }();
    return st;
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) { Seed(State(), seed); }

Random::StateWords Random::GetState() {
    const auto& s = State().s;
    return {s[0], s[1], s[2], s[3]};
}

void Random::SetState(const Random::StateWords& state) {
    if (state == Random::StateWords{}) throw std::invalid_argument("Random::SetState: an all-zero state");
    auto& s = State().s;
    for (std::size_t i = 0; i < 4; ++i) s[i] = state[i];
}

uint32_t Random::NextUInt() {
    auto& s = State().s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, and 0xFFFFFF / 0xFFFFFF makes 1 reachable.
float Random::value() { return float(NextUInt() >> 8) / float(0xFFFFFF); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as the span can exceed an int. With a span of 6, a draw of
    // 0x80000000 gives offset 3.
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace prism
