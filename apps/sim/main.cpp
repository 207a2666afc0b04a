// prismrun-sim: the game headless, driven by flags and an input script; one
// JSON report on stdout. Exit codes: 0 done, 2 bad call (flags, files), 1
// failure while running (a scene that could not be built, a store that
// refused a write: the report is printed all the same, the reasons go to
// stderr).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"

int main(int argc, char** argv) {
    using namespace prism;
    try {
        SimOptions options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(SIM_USAGE, stdout);
            return 0;
        }
        Log::SetEcho(true, LogLevel::Warning);
        SimSession session(std::move(options));
        std::string report = session.Run().dump();
        std::printf("%s\n", report.c_str());
        for (const std::string& failure : session.Failures())
            std::fprintf(stderr, "prismrun-sim: failed: %s\n", failure.c_str());
        return session.Failures().empty() ? 0 : 1;
    } catch (const SimUsageError& e) {
        std::fprintf(stderr, "prismrun-sim: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prismrun-sim: failed: %s\n", e.what());
        return 1;
    }
}
