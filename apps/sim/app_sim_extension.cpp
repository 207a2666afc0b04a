#include "app_sim_extension.hpp"

#include <memory>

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

void ReportEngine(Json& report, const SimSession&) {
    Scene* active = SceneManager::GetActiveScene();
    report["scene"] = active ? Json(active->name()) : Json(nullptr);
    report["frames"] = Time::frameCount();
    report["fixedSteps"] = Time::fixedStepCount();
    report["gameTime"] = SimSeconds(Time::unscaledTime());
    GameController* controller = GameController::Instance();
    report["gameState"] = controller ? Json(GameStateName(controller->State())) : Json(nullptr);
}

void TraceSceneLoads(SimTrace& trace, SimSession& session) {
    static const char KEY = 0;  // identifies this handler for its removal
    SceneManager::sceneLoaded().Add(&KEY, [&trace](Scene& scene, LoadSceneMode mode) {
        trace.Add("sceneLoaded", {{"scene", scene.name()}, {"mode", mode == LoadSceneMode::Single ? "Single" : "Additive"}});
    });
    session.AtEnd([] { SceneManager::sceneLoaded().Remove(&KEY); });
}

void TraceLog(SimTrace& trace, SimSession& session) {
    int id = Log::AddListener([&trace](const LogEntry& entry) {
        trace.Add("log", {{"level", LogLevelName(entry.level)}, {"message", entry.message}});
    });
    session.AtEnd([id] { Log::RemoveListener(id); });
}

// Follows the scene's controller as scenes come and go. A controller first
// seen is traced with "from": null and the state it holds.
class GameStateTrace {
public:
    explicit GameStateTrace(SimTrace& t) : trace(t) {}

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
    void Stop() {
        if (GameController* c = watched.Get()) c->onGameStateChanged.Remove(this);
        watched.Reset();
    }

private:
    SimTrace& trace;
    Ref<GameController> watched;
};

void TraceGameStates(SimTrace& trace, SimSession& session) {
    auto follower = std::make_shared<GameStateTrace>(trace);
    SceneManager::sceneLoaded().Add(follower.get(), [follower](Scene&, LoadSceneMode) { follower->Follow(); });
    session.AfterEveryFrame([follower] { follower->Follow(); });
    session.AtEnd([follower] {
        SceneManager::sceneLoaded().Remove(follower.get());
        follower->Stop();
    });
}

void PauseGame(const SimInputAction& action, SimSession&) {
    if (Game* game = Game::Instance())
        game->PauseGame();
    else
        Log::Warning("sim input line " + std::to_string(action.line) + ": no Game to pause");
}

void ResumeGame(const SimInputAction& action, SimSession&) {
    if (Game* game = Game::Instance())
        game->ResumeGame();
    else
        Log::Warning("sim input line " + std::to_string(action.line) + ": no Game to resume");
}

// To the background now, back to the foreground before the next frame.
void SendToBackground(const SimInputAction&, SimSession& session) {
    session.GetEngine().SendApplicationPause(true);
    session.BeforeNextFrame([&session] { session.GetEngine().SendApplicationPause(false); });
}

}  // namespace

void RegisterAppSimExtension(SimExtensions& extensions) {
    extensions.AddReportSection(ReportEngine);
    extensions.AddTraceSource(TraceSceneLoads);
    extensions.AddTraceSource(TraceLog);
    extensions.AddTraceSource(TraceGameStates);
    extensions.SetInputHandler(SimInputAction::Kind::Pause, PauseGame);
    extensions.SetInputHandler(SimInputAction::Kind::Resume, ResumeGame);
    extensions.SetInputHandler(SimInputAction::Kind::Background, SendToBackground);
}

}  // namespace prism
