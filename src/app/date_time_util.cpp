#include "app/date_time_util.hpp"

#include <cmath>
#include <cstdint>

#include "platform/core/clock.hpp"

namespace prism {

double DateTimeUtil::UnixTimeSpan() {
    return double(Clock::UtcNowTicks() - Clock::UNIX_EPOCH_TICKS) / double(Clock::TICKS_PER_SECOND);
}

bool DateTimeUtil::IsChinaTimeZone() {
    // The two readings are a moment apart; zone offsets are whole minutes.
    constexpr int64_t TICKS_PER_MINUTE = 60 * Clock::TICKS_PER_SECOND;
    const int64_t offset = Clock::LocalNowTicks() - Clock::UtcNowTicks();
    const int64_t minutes = int64_t(std::llround(double(offset) / double(TICKS_PER_MINUTE)));
    return minutes == 8 * 60;
}

}  // namespace prism
