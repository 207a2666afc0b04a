#pragma once
// One part of the game's share in a sim run: what it checks in the call,
// does to the run, adds to the report and the trace, and which input actions
// it carries out. The session calls its extensions (sim_extensions.cpp) in
// their order, in this sequence:
//   1. CheckOptions, when the session is made;
//   2. Start, before the first scene loads; then, with --trace, StartTrace;
//   3. every frame: CarryOut for each scripted action due; after the frame,
//      AfterFrame of every extension, then, with --trace, TraceFrame of
//      every extension, so the trace sees the frame as the run's own work
//      left it;
//   4. Report, each adding its members to the report in extension order;
//   5. End, in reverse order, also for a run that never started: every
//      handler hooked on the game is let go.
// docs/sim-report.md describes every report member and trace event they add.
#include <nlohmann/json.hpp>

#include "sim_input_script.hpp"
#include "sim_options.hpp"
#include "sim_trace.hpp"

namespace prism {

class SimSession;

class SimExtension {
public:
    virtual ~SimExtension() = default;
    SimExtension() = default;
    SimExtension(const SimExtension&) = delete;
    SimExtension& operator=(const SimExtension&) = delete;

    // Throws SimUsageError for a call this extension cannot carry out, and
    // std::runtime_error for one that this build or machine cannot.
    virtual void CheckOptions(const SimOptions& options) {}
    virtual void Start(SimSession& session) {}
    // `trace` outlives the run.
    virtual void StartTrace(SimTrace& trace, SimSession& session) {}
    virtual void AfterFrame(SimSession& session) {}
    virtual void TraceFrame() {}
    virtual void Report(nlohmann::ordered_json& report) {}
    virtual void End() {}

    // The first extension that carries out a kind of action gets every action of that kind.
    virtual bool CarriesOut(SimInputAction::Kind kind) const { return false; }
    virtual void CarryOut(const SimInputAction& action, SimSession& session) {}
};

}  // namespace prism
