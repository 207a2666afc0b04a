#pragma once
// One sim run: the real engine loop with the real scenes and the SQLite
// store, no window and no sound. The constructor checks everything that can
// be wrong with the call (SimUsageError); Run plays the frames and returns
// the report. Same options and inputs give the same report: the random
// source is seeded, the frame time is fixed and the wall clock advances
// with the sim's clock, from the real time at start (from a fixed instant
// for a run on a temporary data folder, a fresh device each time).
//
// A run can fail while it plays: a scene that cannot be built (the run
// stops at the end of that frame) or a store that refuses what the game
// writes. The report is still made; Failures says what went wrong.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "sim_extensions.hpp"
#include "sim_input_script.hpp"
#include "sim_options.hpp"
#include "sim_stop_rule.hpp"
#include "sim_trace.hpp"
#include "temp_data_dir.hpp"

namespace prism {

class SimSession {
public:
    explicit SimSession(SimOptions options);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // An extension of the caller's own, after the sim's: called last and
    // adding its report members last. Before Run; checks the options with it
    // at once (SimUsageError).
    void AddExtension(std::unique_ptr<SimExtension> extension);

    nlohmann::ordered_json Run();
    // Why the run failed, in the order it happened; empty for a run that
    // did what was asked.
    const std::vector<std::string>& Failures() const { return failures; }

    const SimOptions& Options() const { return options; }
    // The screen's size in pixels (--screen).
    Vec2 ScreenSize() const { return {float(options.screenWidth), float(options.screenHeight)}; }
    Engine& GetEngine() { return engine; }
    const SimStopRule& StopRule() const { return stopRule; }

    // For extensions: a task run once, before the next frame's input.
    void BeforeNextFrame(std::function<void()> task) { beforeNextFrame.push_back(std::move(task)); }

private:
    // Closes the store (after the engine is gone) and brings the clock back.
    struct Environment {
        Environment() = default;
        Environment(const Environment&) = delete;
        Environment& operator=(const Environment&) = delete;
        ~Environment();
    };

    void OpenStore();
    // Null when no extension carries out that kind of action.
    SimExtension* InputExtension(SimInputAction::Kind kind) const;
    void ApplyDueInput();
    void End();

    SimOptions options;
    std::optional<TempDataDir> tempDir;
    Environment environment;
    std::optional<SimTrace> trace;
    Engine engine;
    // After the engine, so they let go of the game before it is gone.
    std::vector<std::unique_ptr<SimExtension>> extensions;
    std::vector<SimInputAction> actions;
    std::size_t nextAction = 0;
    SimStopRule stopRule;
    std::vector<std::function<void()>> beforeNextFrame;
    std::vector<std::string> failures;
    bool ended = false;
};

}  // namespace prism
