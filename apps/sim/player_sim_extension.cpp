/*
 * Reports the scene's player, traces what happens to it and plays the key, swipe and tap actions.
 * The player's members are read straight from the scene, so they need no trace. With a trace,
 * PlayerTrace subscribes to the player's events and moves its subscriptions whenever a scene load
 * or a frame shows another player; the triggers it gathers are kept across such moves. Report has
 * to run before End, which destroys the follower together with its triggers.
 */
#include "player_sim_extension.hpp"

#include <memory>
#include <optional>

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

void ReportPlayer(Json& report) {
    // Names the members assigned below, in the same order, so a report without a player has the
    // same shape with nulls. A member added below belongs here too.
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
    // A player without the pickup component gives null, not 0.
    report["pickups"] = pickup ? Json(pickup->pickups) : Json(nullptr);
    const auto& effect = player->DeathEffect();
    report["deathEffect"] = effect ? Json(*effect) : Json(nullptr);
}

// Follows the scene's player as scenes come and go: traces its events and
// keeps every animation trigger set on it.
class PlayerTrace {
public:
    explicit PlayerTrace(SimTrace& t) : trace(t) {
        // Following at the load as well as after each frame lets the trace catch events a new
        // player raises before its first frame ends.
        SceneManager::sceneLoaded().Add(this, [this](Scene&, LoadSceneMode) { Follow(); });
    }
    // Both the scene hook and the player's handlers capture this, so all of them have to go before
    // the object does.
    ~PlayerTrace() {
        SceneManager::sceneLoaded().Remove(this);
        Stop();
    }
    // Handlers are registered under this object's address, which a copy would not share.
    PlayerTrace(const PlayerTrace&) = delete;
    PlayerTrace& operator=(const PlayerTrace&) = delete;

    void Follow() {
        PlayerController* current = ScenePlayer();
        // Also true when there was no player and still is none; then there is no animator to
        // collect from either.
        if (current == watched.Get()) {
            CollectTriggers();
            return;
        }
        // Has to come before the references change: it saves the old animator's last triggers and
        // unhooks the old player.
        Stop();
        if (!current) return;
        watched = current;
        animator = current->gameObject().GetComponent<Animator>();
        pickup = current->gameObject().GetComponent<PlayerPickup>();
        // The count belongs to one animator, so a new player's log is read from its start. The
        // triggers gathered so far stay.
        triggersSeen = 0;
        current->onPlayerStateChanged.Add(this, [this](PlayerController& p, PlayerState from, PlayerState to) {
            trace.Add("playerState", {{"from", PlayerStateName(from)}, {"to", PlayerStateName(to)}});
            // A death gives two events in this order, the state change and then its details.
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
        // Pickups are traced only for a player that has the component; the other events do not
        // depend on it.
        if (PlayerPickup* p = pickup.Get())
            p->onPickup.Add(this, [this](PlayerPickup&, int roadIndex, Coin& coin, int total) {
                trace.Add("pickup", {{"roadIndex", roadIndex}, {"item", coin.gameObject().name}, {"total", total}});
            });
    }

    const Json& Triggers() const { return triggers; }

private:
    // Keeps what the followed player's animator recorded, then lets go of it.
    void Stop() {
        // Comes first, because the records can no longer be reached once the animator reference is
        // reset.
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

    void CollectTriggers() {
        const Animator* a = animator.Get();
        if (!a) return;
        const auto& log = a->triggerLog();
        // Records the animator dropped before they were seen cannot be reported.
        const std::size_t dropped = a->droppedTriggerRecords();
        // Besides skipping lost records, this keeps the unsigned subtraction below from wrapping
        // round to a huge index.
        if (triggersSeen < dropped) triggersSeen = dropped;
        // triggersSeen counts dropped records as well, while the log holds only those left, hence
        // the offset. With 10 seen, 12 dropped and 5 in the log, the count jumps to 12, entries 0
        // to 4 are read and it ends at 17.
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
    // Starts as an array, so a run without triggers reports an empty list rather than null.
    Json triggers = Json::array();
};

class PlayerSimExtension final : public SimExtension {
public:
    void StartTrace(SimTrace& trace, SimSession&) override { traced.emplace(trace); }
    // Called only with a trace, after StartTrace, so the follower exists here.
    void TraceFrame() override { traced->Follow(); }
    // The "triggers" come from the trace's follower.
    void Report(Json& report) override {
        ReportPlayer(report);
        // Without a trace the member is left out altogether, not set to null.
        if (traced) report["triggers"] = traced->Triggers();
    }
    void End() override { traced.reset(); }

    bool CarriesOut(SimInputAction::Kind kind) const override {
        using Kind = SimInputAction::Kind;
        return kind == Kind::Key || kind == Kind::Swipe || kind == Kind::Tap;
    }
    void CarryOut(const SimInputAction& action, SimSession& session) override {
        switch (action.kind) {
            case SimInputAction::Kind::Key: gestures.Key(action, session); break;
            case SimInputAction::Kind::Swipe: gestures.Swipe(action, session); break;
            // CarriesOut admits just three kinds, so what remains here is a tap.
            default: gestures.Tap(action, session); break;
        }
    }

private:
    SimGestures gestures;
    std::optional<PlayerTrace> traced;
};

}  // namespace

std::unique_ptr<SimExtension> MakePlayerSimExtension() { return std::make_unique<PlayerSimExtension>(); }

}  // namespace prism
