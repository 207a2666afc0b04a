#include "player_sim_extension.hpp"

#include <memory>

#include "app/game_controller.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene_manager.hpp"
#include "player/coin.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "sim_gestures.hpp"
#include "sim_session.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using PlayerState = PlayerController::PlayerState;

const char* PlayerStateName(PlayerState state) {
    switch (state) {
        case PlayerState::Idle: return "Idle";
        case PlayerState::Running: return "Running";
        case PlayerState::Jumping: return "Jumping";
        case PlayerState::Falling: return "Falling";
        case PlayerState::Landing: return "Landing";
        case PlayerState::Flying: return "Flying";
        case PlayerState::Dead: return "Dead";
    }
    return "Unknown";
}

// The scene's player, or null when the scene has no controller or no player.
PlayerController* ScenePlayer() {
    GameController* controller = GameController::Instance();
    return controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
}

Json Vector(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

void ReportPlayer(Json& report, const SimSession&) {
    static const char* const MEMBERS[] = {"playerState", "distance", "rawDistance", "roadIndex",
                                          "validRoadIndex", "position", "jetpacks", "airCombo",
                                          "airCombos", "pickups", "deathEffect"};
    PlayerController* player = ScenePlayer();
    if (!player) {
        for (const char* member : MEMBERS) report[member] = nullptr;
        return;
    }
    report["playerState"] = PlayerStateName(player->State());
    report["distance"] = player->distance();
    report["rawDistance"] = player->rawDistance();
    report["roadIndex"] = player->currentRoadIndex;
    report["validRoadIndex"] = player->ValidRoadIndex();
    report["position"] = Vector(player->transform().position());
    report["jetpacks"] = player->jetpacks;
    report["airCombo"] = player->AirCombo();
    report["airCombos"] = player->AirCombos();
    const PlayerPickup* pickup = player->gameObject().GetComponent<PlayerPickup>();
    report["pickups"] = pickup ? Json(pickup->pickups) : Json(nullptr);
    const auto& effect = player->DeathEffect();
    report["deathEffect"] = effect ? Json(*effect) : Json(nullptr);
}

// Follows the scene's player as scenes come and go: traces its events and
// keeps every animation trigger set on it.
class PlayerTrace {
public:
    explicit PlayerTrace(SimTrace& t) : trace(t) {}

    void Follow() {
        PlayerController* current = ScenePlayer();
        if (current == watched.Get()) {
            CollectTriggers();
            return;
        }
        Stop();
        if (!current) return;
        watched = current;
        animator = current->gameObject().GetComponent<Animator>();
        pickup = current->gameObject().GetComponent<PlayerPickup>();
        triggersSeen = 0;
        current->onPlayerStateChanged.Add(this, [this](PlayerController& p, PlayerState from, PlayerState to) {
            trace.Add("playerState", {{"from", PlayerStateName(from)}, {"to", PlayerStateName(to)}});
            if (to != PlayerState::Dead) return;
            const auto& effect = p.DeathEffect();
            trace.Add("death", {{"effect", effect ? Json(*effect) : Json(nullptr)},
                                {"position", Vector(p.transform().position())},
                                {"airCombos", p.AirCombos()}});
        });
        current->onRoadIndexChanged.Add(this, [this](PlayerController&, int from, int to, int valid) {
            trace.Add("roadIndex", {{"from", from}, {"to", to}, {"valid", valid}});
        });
        current->onComboFinished.Add(this, [this](PlayerController&, int combo) {
            trace.Add("combo", {{"combo", combo}});
        });
        if (PlayerPickup* p = pickup.Get())
            p->onPickup.Add(this, [this](PlayerPickup&, int roadIndex, Coin& coin, int total) {
                trace.Add("pickup", {{"roadIndex", roadIndex}, {"item", coin.gameObject().name}, {"total", total}});
            });
    }

    // Keeps what the followed player's animator recorded, then lets go of it.
    void Stop() {
        CollectTriggers();
        if (PlayerController* p = watched.Get()) {
            p->onPlayerStateChanged.Remove(this);
            p->onRoadIndexChanged.Remove(this);
            p->onComboFinished.Remove(this);
        }
        if (PlayerPickup* p = pickup.Get()) p->onPickup.Remove(this);
        watched.Reset();
        animator.Reset();
        pickup.Reset();
    }

    const Json& Triggers() const { return triggers; }

private:
    void CollectTriggers() {
        const Animator* a = animator.Get();
        if (!a) return;
        const auto& log = a->triggerLog();
        // Records the animator dropped before they were seen cannot be reported.
        const std::size_t dropped = a->droppedTriggerRecords();
        if (triggersSeen < dropped) triggersSeen = dropped;
        for (; triggersSeen - dropped < log.size(); ++triggersSeen) {
            const auto& record = log[triggersSeen - dropped];
            triggers.push_back({{"step", record.fixedStep}, {"trigger", std::string(record.name)}});
        }
    }

    SimTrace& trace;
    Ref<PlayerController> watched;
    Ref<Animator> animator;
    Ref<PlayerPickup> pickup;
    std::size_t triggersSeen = 0;
    Json triggers = Json::array();
};

}  // namespace

void RegisterPlayerSimExtension(SimExtensions& extensions) {
    extensions.AddReportSection(ReportPlayer);

    // Set only when the run is traced; the report's "triggers" come from it.
    auto follower = std::make_shared<std::shared_ptr<PlayerTrace>>();
    extensions.AddTraceSource([follower](SimTrace& trace, SimSession& session) {
        auto player = std::make_shared<PlayerTrace>(trace);
        *follower = player;
        SceneManager::sceneLoaded().Add(player.get(), [player](Scene&, LoadSceneMode) { player->Follow(); });
        session.AfterEveryFrame([player] { player->Follow(); });
        session.AtEnd([player] {
            SceneManager::sceneLoaded().Remove(player.get());
            player->Stop();
        });
    });
    extensions.AddReportSection([follower](Json& report, const SimSession&) {
        if (const PlayerTrace* player = follower->get()) report["triggers"] = player->Triggers();
    });

    auto gestures = std::make_shared<SimGestures>();
    using Kind = SimInputAction::Kind;
    extensions.SetInputHandler(Kind::Key, [gestures](const SimInputAction& a, SimSession& s) { gestures->Key(a, s); });
    extensions.SetInputHandler(Kind::Swipe, [gestures](const SimInputAction& a, SimSession& s) { gestures->Swipe(a, s); });
    extensions.SetInputHandler(Kind::Tap, [gestures](const SimInputAction& a, SimSession& s) { gestures->Tap(a, s); });
}

}  // namespace prism
