/*
 * Fills the report from the state the engine and the game are in when Report is called, and keeps
 * nothing for it in between. Tracing does keep state: StartTrace registers a scene handler, a log
 * listener and a GameStateTrace, and End takes all three down again. Input actions go straight to
 * the Game or the engine and need no trace.
 */
#include "app_sim_extension.hpp"

#include <memory>
#include <optional>

#include "app/game.hpp"
#include "app/game_controller.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "sim_session.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// With no active scene or no controller the key stays in the report with a null value, so the set
// of keys does not change.
void ReportEngine(Json& report) {
    Scene* active = SceneManager::GetActiveScene();
    report["scene"] = active ? Json(active->name()) : Json(nullptr);
    report["frames"] = Time::frameCount();
    report["fixedSteps"] = Time::fixedStepCount();
    report["gameTime"] = SimSeconds(Time::unscaledTime());
    GameController* controller = GameController::Instance();
    report["gameState"] = controller ? Json(GameStateName(controller->State())) : Json(nullptr);
}

// Follows the scene's controller as scenes come and go, from its making to
// its end. A controller first seen is traced with "from": null and the
// state it holds.
class GameStateTrace {
public:
    // Does not look for a controller yet: one that already exists is picked up by the next Follow,
    // from a scene load or from TraceFrame.
    explicit GameStateTrace(SimTrace& t) : trace(t) {
        SceneManager::sceneLoaded().Add(this, [this](Scene&, LoadSceneMode) { Follow(); });
    }
    ~GameStateTrace() {
        SceneManager::sceneLoaded().Remove(this);
        if (GameController* c = watched.Get()) c->onGameStateChanged.Remove(this);
    }
    GameStateTrace(const GameStateTrace&) = delete;
    GameStateTrace& operator=(const GameStateTrace&) = delete;

    // Can be called repeatedly, since an unchanged controller returns at once. When controller A
    // gives way to B, the handler leaves A before B gets it, and one event with B's present state
    // follows; when there is no controller any more, watched is cleared and nothing is traced.
    void Follow() {
        GameController* current = GameController::Instance();
        if (current == watched.Get()) return;
        if (GameController* old = watched.Get()) old->onGameStateChanged.Remove(this);
        watched = current;
        if (!current) return;
        current->onGameStateChanged.Add(this, [this](GameController&, GameController::GameState from,
                                                     GameController::GameState to) {
            trace.Add("gameState", {{"from", GameStateName(from)}, {"to", GameStateName(to)}});
        });
        trace.Add("gameState", {{"from", nullptr}, {"to", GameStateName(current->State())}});
    }

private:
    SimTrace& trace;
    Ref<GameController> watched;
};

void PauseGame(const SimInputAction& action) {
    if (Game* game = Game::Instance())
        game->PauseGame();
    else
        Log::Warning("sim input line " + std::to_string(action.line) + ": no Game to pause");
}

void ResumeGame(const SimInputAction& action) {
    if (Game* game = Game::Instance())
        game->ResumeGame();
    else
        Log::Warning("sim input line " + std::to_string(action.line) + ": no Game to resume");
}

// To the background now, back to the foreground before the next frame.
void SendToBackground(SimSession& session) {
    session.GetEngine().SendApplicationPause(true);
    // Runs later and holds the session by reference, so the session must still exist then.
    session.BeforeNextFrame([&session] { session.GetEngine().SendApplicationPause(false); });
}

class AppSimExtension final : public SimExtension {
public:
    void StartTrace(SimTrace& t, SimSession&) override {
        trace = &t;
        SceneManager::sceneLoaded().Add(this, [this](Scene& scene, LoadSceneMode mode) {
            trace->Add("sceneLoaded",
                       {{"scene", scene.name()}, {"mode", mode == LoadSceneMode::Single ? "Single" : "Additive"}});
        });
        logListener = Log::AddListener([this](const LogEntry& entry) {
            trace->Add("log", {{"level", LogLevelName(entry.level)}, {"message", entry.message}});
        });
        gameStates.emplace(t);
    }
    // Catches a controller that came or went without a scene load. gameStates is empty until
    // StartTrace has run, so this must not be called earlier.
    void TraceFrame() override { gameStates->Follow(); }
    void Report(Json& report) override { ReportEngine(report); }
    void End() override {
        if (!trace) return;
        // Its destructor removes its handlers from sceneLoaded and from the watched controller.
        gameStates.reset();
        Log::RemoveListener(logListener);
        SceneManager::sceneLoaded().Remove(this);
        trace = nullptr;
    }

    bool CarriesOut(SimInputAction::Kind kind) const override {
        using Kind = SimInputAction::Kind;
        return kind == Kind::Pause || kind == Kind::Resume || kind == Kind::Background;
    }
    void CarryOut(const SimInputAction& action, SimSession& session) override {
        switch (action.kind) {
            case SimInputAction::Kind::Pause: PauseGame(action); break;
            case SimInputAction::Kind::Resume: ResumeGame(action); break;
            // Background is the one kind left of the three CarriesOut accepts; a kind added there
            // needs its own case here, or it would send the game to the background.
            default: SendToBackground(session); break;
        }
    }

private:
    SimTrace* trace = nullptr;
    int logListener = 0;
    std::optional<GameStateTrace> gameStates;
};

}  // namespace

std::unique_ptr<SimExtension> MakeAppSimExtension() { return std::make_unique<AppSimExtension>(); }

}  // namespace prism
