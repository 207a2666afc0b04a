#pragma once
// What the sim does beyond running frames is contributed by extensions, so
// that each part of the game adds its own report members, trace events and
// input actions without touching the session:
//   - a report section adds members to the report, in registration order;
//   - a trace source is started with --trace and adds events to the trace
//     (it may hook frames and clean up through the session);
//   - an input handler carries out one kind of scripted action;
//   - a setup prepares the run before anything else (before the trace
//     sources start and the first scene loads).
// RegisterSimExtensions (sim_extensions.cpp) lists every extension.
#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_input_script.hpp"
#include "sim_trace.hpp"

namespace prism {

class SimSession;

class SimExtensions {
public:
    using ReportSection = std::function<void(nlohmann::ordered_json& report, const SimSession& session)>;
    using TraceSource = std::function<void(SimTrace& trace, SimSession& session)>;
    using InputHandler = std::function<void(const SimInputAction& action, SimSession& session)>;
    using Setup = std::function<void(SimSession& session)>;

    void AddReportSection(ReportSection section) { reportSections.push_back(std::move(section)); }
    void AddTraceSource(TraceSource source) { traceSources.push_back(std::move(source)); }
    void SetInputHandler(SimInputAction::Kind kind, InputHandler handler) { inputHandlers[kind] = std::move(handler); }
    void AddSetup(Setup setup) { setups.push_back(std::move(setup)); }

    const std::vector<ReportSection>& ReportSections() const { return reportSections; }
    const std::vector<TraceSource>& TraceSources() const { return traceSources; }
    const std::vector<Setup>& Setups() const { return setups; }
    // Null when no extension carries out that kind of action yet.
    const InputHandler* FindInputHandler(SimInputAction::Kind kind) const {
        auto it = inputHandlers.find(kind);
        return it == inputHandlers.end() ? nullptr : &it->second;
    }

private:
    std::vector<ReportSection> reportSections;
    std::vector<TraceSource> traceSources;
    std::vector<Setup> setups;
    std::map<SimInputAction::Kind, InputHandler> inputHandlers;
};

void RegisterSimExtensions(SimExtensions& extensions);

}  // namespace prism
