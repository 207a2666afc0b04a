// The log, the random source, the clock and the screen size.
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/screen.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    Log::Clear();
    Log::SetEcho(false);
    Random::InitState(Random::DEFAULT_SEED);
    Clock::UseSystem();
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
});
}  // namespace
}  // namespace prism::test
