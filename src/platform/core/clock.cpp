/*
 * Computes the time as a base, either the system clock or a frozen fake, plus an offset that
 * applies to both. All calls share one unlocked state, and local time is built on UtcNowTicks, so
 * it follows the same shift.
 */
#include "platform/core/clock.hpp"

#include <chrono>
#include <ctime>

namespace prism {
namespace {
struct ClockState {
    bool fake = false;
    int64_t fakeUtc = 0;
    int64_t fakeLocalOffset = 0;
    int64_t offset = 0;
};
// Created at first use, so the clock also works during the initialisation of other static objects.
ClockState& State() {
    static ClockState s;
    return s;
}
int64_t SystemUtcTicks() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return Clock::UNIX_EPOCH_TICKS + ns / 100;
}
int64_t SystemLocalOffsetTicks() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: two hours ahead is 7200, or 72,000,000,000 ticks.
    return int64_t(local.tm_gmtoff) * Clock::TICKS_PER_SECOND;
}
}  // namespace

int64_t Clock::UtcNowTicks() {
    auto& s = State();
    return (s.fake ? s.fakeUtc : SystemUtcTicks()) + s.offset;
}
int64_t Clock::LocalNowTicks() {
    auto& s = State();
    return UtcNowTicks() + (s.fake ? s.fakeLocalOffset : SystemLocalOffsetTicks());
}
// Leaves an offset set earlier in force, so the time read is `utcTicks` plus that offset.
void Clock::SetFake(int64_t utcTicks, int64_t localOffsetTicks) {
    auto& s = State();
    s.fake = true;
    s.fakeUtc = utcTicks;
    s.fakeLocalOffset = localOffsetTicks;
}
void Clock::AdvanceFake(double seconds) { State().fakeUtc += SecondsToTicks(seconds); }
bool Clock::IsFake() { return State().fake; }
// Replaces the previous offset; calls don't add up.
void Clock::SetOffsetSeconds(double seconds) { State().offset = SecondsToTicks(seconds); }
void Clock::UseSystem() { State() = ClockState{}; }

}  // namespace prism
