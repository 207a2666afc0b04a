// The order in which a session calls its extensions: the trace sees each
// frame only after the run's own work on it, and every extension is let go
// at the end, run or not.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/time.hpp"
#include "sim_extension.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {
using Calls = std::vector<std::string>;

// Writes every hook the session calls into a list that the test owns. AddExtension takes the
// extension over by unique_ptr, so the test has no object left to ask afterwards.
class RecordingExtension final : public SimExtension {
public:
    explicit RecordingExtension(Calls& c) : calls(c) {}
    void CheckOptions(const SimOptions& options) override {
        calls.push_back("CheckOptions");
        if (options.seed == 13) throw SimUsageError("unlucky");
    }
    void Start(SimSession&) override { calls.push_back("Start"); }
    void StartTrace(SimTrace&, SimSession&) override { calls.push_back("StartTrace"); }
    void AfterFrame(SimSession&) override { calls.push_back("AfterFrame " + std::to_string(Time::frameCount())); }
    void TraceFrame() override { calls.push_back("TraceFrame " + std::to_string(Time::frameCount())); }
    void Report(nlohmann::ordered_json& report) override {
        calls.push_back("Report");
        report["recorded"] = true;
    }
    void End() override { calls.push_back("End"); }

private:
    // A reference, so the list must outlive the session: End may still write to it while the
    // session is being destroyed. Each test declares the list before the session for this reason.
    Calls& calls;
};

TEST(SimExtension, TheSessionCallsItsHooksInOrder) {
    struct Case {
        bool traced;
        Calls expected;
    };
    const Case cases[] = {
        {false, {"CheckOptions", "Start", "AfterFrame 1", "AfterFrame 2", "Report", "End"}},
        {true,
         {"CheckOptions", "Start", "StartTrace", "AfterFrame 1", "TraceFrame 1", "AfterFrame 2", "TraceFrame 2", "Report",
          "End"}},
    };
    for (const Case& c : cases) {
        // At the default step of 1/60 s, 0.03 s is 1.8 steps, which makes two frames: hence
        // AfterFrame 1 and 2.
        std::vector<std::string> args = {"--scene", "MainGame", "--seconds", "0.03"};
        if (c.traced) args.push_back("--trace");
        Calls calls;
        SimSession session(ParseSimOptions(args));
        session.AddExtension(std::make_unique<RecordingExtension>(calls));
        const nlohmann::ordered_json report = session.Run();
        // The session is still alive here, so the End in the list comes from Run and not from the
        // destructor.
        EXPECT_EQ(calls, c.expected) << "traced " << c.traced;
        ASSERT_FALSE(report.empty());
        // ordered_json keeps insertion order, so the last key shows which member was added last.
        EXPECT_EQ(std::prev(report.end()).key(), c.traced ? "events" : "recorded")
            << "the caller's members come after the sim's; the events close the report";
    }
}

TEST(SimExtension, ASessionNeverRunStillEndsItsExtensions) {
    Calls calls;
    {
        // The inner scope destroys the session before the list is compared; without it End would
        // not have been written yet.
        SimSession session(ParseSimOptions({"--scene", "MainGame"}));
        session.AddExtension(std::make_unique<RecordingExtension>(calls));
    }
    EXPECT_EQ(calls, (Calls{"CheckOptions", "End"}));
}

TEST(SimExtension, AnExtensionRefusesACallItCannotCarryOut) {
    Calls calls;
    SimSession session(ParseSimOptions({"--scene", "MainGame", "--seed", "13"}));
    // Seed 13 makes CheckOptions throw, and the error has to come out of AddExtension itself,
    // before any Run.
    EXPECT_THROW(session.AddExtension(std::make_unique<RecordingExtension>(calls)), SimUsageError);
}

}  // namespace
}  // namespace prism
