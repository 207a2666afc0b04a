// The sim's input scripts: any text either parses into actions in time
// order, each with a known kind, or is refused with a usage error naming
// the line; nothing else may come out of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim_input_script.hpp"
#include "sim_usage_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto actions = ParseSimInputScript(text, "script");
        double last = 0;
        for (const SimInputAction& action : actions) {
            if (!(action.time >= last) || action.line < 1) std::abort();
            last = action.time;
            if (action.kind == SimInputAction::Kind::Tap &&
                !(action.point.x >= 0 && action.point.x <= SIM_SCREEN_WIDTH && action.point.y >= 0 &&
                  action.point.y <= SIM_SCREEN_HEIGHT))
                std::abort();
        }
    } catch (const SimUsageError& e) {
        if (std::string_view(e.what()).substr(0, 12) != "script line ") std::abort();
    }
    return 0;
}
