/*
 * Sets up and plays one sim run. The constructor settles the options, fills the extension list,
 * validates the input script against it and opens the store. Run then fakes the clock, starts the
 * extensions, loads the scene and repeats input, frame, clock and hooks until the stop rule or a
 * failure ends the loop. Reports are gathered before End, which lets the extensions clean up while
 * the engine still lives. The order of the class's members matters too: store and clock are put
 * back after the engine is gone and before the temporary folder is removed.
 */
#include "sim_session.hpp"

#include <string>

#include "app/game_controller.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/time.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/store/prefs.hpp"
#include "scenes/entry_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "sim_replay.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {
constexpr double TIME_EPSILON = 1e-9;
// Where the wall clock of a run on a temporary data folder starts:
// 2024-01-01 00:00 UTC. Such a run is a fresh device, so nothing stored
// depends on the real date, and what it makes from the clock (a first
// player name) is the same every run.
constexpr int64_t TEMPORARY_DEVICE_START_TICKS = 638396640000000000;
}

SimSession::Environment::~Environment() {
    Prefs::Flush();
    Prefs::SetCurrent(nullptr);
    Clock::UseSystem();
}

// options is declared before stopRule, so the rule is built from the options as a replay has
// changed them, not from the moved-from argument.
SimSession::SimSession(SimOptions o) : options(WithSimReplay(std::move(o))), stopRule(options) {
    // No sound device: sounds play into a recorder, so their timing still holds.
    AudioSystem::Install(engine, std::make_unique<NullAudio>());
    RegisterScenes();
    if (!SceneManager::IsRegistered(options.scene)) {
        std::string known;
        for (const auto& name : SceneNames()) known += (known.empty() ? "" : ", ") + name;
        throw SimUsageError("unknown scene \"" + options.scene + "\" (scenes: " + known + ")");
    }
    extensions = MakeSimExtensions();
    if (options.inputFile) {
        actions = LoadSimInputScript(*options.inputFile, ScreenSize());
        // After this check each kind in the script has an extension, which is why ApplyDueInput
        // can use InputExtension's result without testing it for null.
        for (const auto& a : actions)
            if (!InputExtension(a.kind))
                throw SimUsageError(*options.inputFile + " line " + std::to_string(a.line) + ": \"" + a.text +
                                    "\" is not supported yet");
    }
    for (const auto& extension : extensions) extension->CheckOptions(options);
    OpenStore();
    if (options.trace) trace.emplace();
}

SimSession::~SimSession() { End(); }

void SimSession::AddExtension(std::unique_ptr<SimExtension> extension) {
    // Checked first, so an extension that throws is not added.
    extension->CheckOptions(options);
    extensions.push_back(std::move(extension));
}

void SimSession::OpenStore() {
    std::filesystem::path dir;
    if (options.dataDir) {
        dir = *options.dataDir;
    } else {
        try {
            tempDir.emplace();
        } catch (const std::runtime_error& e) {
            throw SimUsageError(e.what());
        }
        dir = tempDir->Path();
    }
    if (!Prefs::OpenDefault(dir)) throw SimUsageError("cannot open the store in \"" + dir.string() + "\"");
}

nlohmann::ordered_json SimSession::Run() {
    Random::InitState(options.seed);
    // Read before SetFake, after which Clock no longer tells the real time. Local time minus this
    // value keeps the machine's time zone: at UTC+2 the fake local clock runs two hours ahead of
    // the fake UTC one.
    const int64_t realUtcNow = Clock::UtcNowTicks();
    const int64_t utcNow = options.dataDir ? realUtcNow : TEMPORARY_DEVICE_START_TICKS;
    Clock::SetFake(utcNow, Clock::LocalNowTicks() - realUtcNow);
    // On top of the real start time, so the shift is counted once.
    Clock::SetOffsetSeconds(options.clockOffset);

    Screen::SetSize(options.screenWidth, options.screenHeight);
    for (const auto& extension : extensions) extension->Start(*this);
    if (trace)
        for (const auto& extension : extensions) extension->StartTrace(*trace, *this);
    // Connected before LoadScene, so a failure in the first scene is caught too.
    SceneManager::sceneBuildFailed().Add(this, [this](const std::string& scene, const std::string& why) {
        failures.push_back("the scene \"" + scene + "\" could not be built: " + why);
    });
    // The shared objects the entry scene would have made, as after a normal start.
    if (options.scene != ENTRY_SCENE_NAME) CreatePreloads();
    SceneManager::LoadScene(options.scene);

    const float dt = float(options.frameDt);
    // A scene that could not be built leaves nothing to play.
    while (failures.empty() && !stopRule.ShouldStop(Time::unscaledTime())) {
        ApplyDueInput();
        engine.Frame(dt);
        Clock::AdvanceFake(dt);
        for (const auto& extension : extensions) extension->AfterFrame(*this);
        if (trace)
            for (const auto& extension : extensions) extension->TraceFrame();
        GameController* controller = GameController::Instance();
        stopRule.NoteFrame(Time::unscaledTime(), controller && controller->State() == GameController::GameState::Over);
    }
    // Flushed first, so that a write refused only now is still in the count below.
    Prefs::Flush();
    SceneManager::sceneBuildFailed().Remove(this);
    if (const int refusals = Prefs::Current().Refusals())
        failures.push_back("the store refused " + std::to_string(refusals) + (refusals == 1 ? " write" : " writes") +
                           " (see the errors above); what the run did is not all kept");

    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    for (const auto& extension : extensions) extension->Report(report);
    if (trace) report["events"] = trace->Events();
    End();
    return report;
}

void SimSession::ApplyDueInput() {
    std::vector<std::function<void()>> tasks;
    // Swapped out so that a task may queue another: that one lands in the emptied list and runs
    // before the following frame.
    tasks.swap(beforeNextFrame);
    for (auto& task : tasks) task();
    const double now = Time::unscaledTime();
    // The tolerance lets an action at 1.0 run when the summed frame times reach only 0.9999999995.
    // Actions go in list order, so each one waits for those ahead of it.
    while (nextAction < actions.size() && actions[nextAction].time <= now + TIME_EPSILON) {
        const SimInputAction& action = actions[nextAction++];
        InputExtension(action.kind)->CarryOut(action, *this);
    }
}

SimExtension* SimSession::InputExtension(SimInputAction::Kind kind) const {
    for (const auto& extension : extensions)
        if (extension->CarriesOut(kind)) return extension.get();
    return nullptr;
}

void SimSession::End() {
    // Run and the destructor both come here, and the flag makes the second call do nothing.
    // Extensions end in the reverse of the order in which they started.
    if (ended) return;
    ended = true;
    for (auto it = extensions.rbegin(); it != extensions.rend(); ++it) (*it)->End();
}

}  // namespace prism
