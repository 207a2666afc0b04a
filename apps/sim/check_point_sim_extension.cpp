/*
 * Follows the checkpoint mode from outside, adding its events to the trace and its state to the
 * report as JSON. The extension owns one follower from Start to End and lets it look after every
 * frame. The follower compares the selection screen with what it saw the frame before to find
 * unlocks, and listens to scene loads and to the game state for reloads and results. The level
 * names it gathers from the screen stay with it, so the report can list every gathered level while
 * a run has no screen. The helpers above the follower only read the scene, and write null for what
 * is absent.
 */
#include "check_point_sim_extension.hpp"

#include <memory>
#include <string>
#include <vector>

#include "app/game_controller.hpp"
#include "modes/check_point_collision_processor.hpp"
#include "modes/check_point_status.hpp"
#include "modes/scene_check_point_base.hpp"
#include "modes/select_check_point_panel.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/check_point_scene.hpp"
#include "sim_session.hpp"
#include "ui/game_play_hud_controller.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using Panel = SelectCheckPointPanel;

// Inactive panels count too. PlayingLevel depends on that: if a hidden panel were missed, its
// preview road would be taken for the level being played.
Panel* ScenePanel() { return FindObjectOfType<Panel>(/*includeInactive=*/true); }
// Only the checkpoint scene builds the selection screen.
bool InCheckPointScene() {
    const Scene* scene = SceneManager::GetActiveScene();
    return scene && scene->name() == CHECK_POINT_SCENE_NAME;
}
SceneCheckPointBase* PlayingLevel() {
    // The preview's runtime is never started; the played road is the one the panel is gone for.
    return ScenePanel() ? nullptr : FindObjectOfType<SceneCheckPointBase>();
}

// Null stands for a text that is missing or hidden, which keeps it apart from a shown but empty
// one.
Json ShownText(const Ref<Text>& text) {
    return text && text->gameObject().activeInHierarchy() ? Json(text->PlainText()) : Json(nullptr);
}

Json ButtonState(const Ref<Button>& button) {
    const Button* b = button.Get();
    if (!b) return nullptr;
    return {{"path", b->gameObject().Path()},
            {"shown", b->gameObject().activeInHierarchy()},
            {"interactable", b->interactable}};
}

// Null until there is a result, so readers need not tell an empty result from a score of zero.
Json ResultJson(const CheckPointResult& result) {
    if (!result.HasResult()) return nullptr;
    return {{"name", result.checkPointName}, {"reward", result.reward},       {"extraReward", result.extraReward},
            {"originFinished", result.originFinished}, {"finished", result.finished},
            {"finishedStar", result.finishedStar},    {"score", result.score}};
}

// The stars the selected level shows: how many earned ones, null while the
// stars are hidden (an unfinished level shows its percentage instead).
Json StarsShown(const Panel& panel) {
    const GameObject* container = panel.finishStarsContainer.Get();
    if (!container || !container->activeInHierarchy()) return nullptr;
    // A visible container without a lit star gives 0, which differs from the null above.
    int shown = 0;
    for (std::size_t i = 0; i < Panel::STAR_COUNT; ++i)
        if (const Image* star = panel.finishStars[i].Get(); star && star->gameObject().activeInHierarchy()) ++shown;
    return shown;
}

Json PanelJson(const Panel& panel) {
    Json buttons = Json::array();
    for (const Ref<CheckPointButton>& ref : panel.CheckPointButtons()) {
        const CheckPointButton* button = ref.Get();
        // Empty references are left out, so a position in this array can differ from the index in
        // the panel's list; match entries by name or label.
        if (!button) continue;
        const Button* widget = button->gameObject().GetComponent<Button>();
        buttons.push_back({{"label", button->nameTextString},
                           {"name", button->checkPointName()},
                           {"unlocked", button->IsUnloacked()},
                           {"selected", button->Selected()},
                           {"interactable", widget && widget->interactable},
                           {"path", button->gameObject().Path()}});
    }
    const CheckPointButton* unlocking = panel.NewUnlockCheckPoint();
    return {{"buttons", std::move(buttons)},
            {"start", ButtonState(panel.startButton)},
            {"home", ButtonState(panel.homeButton)},
            {"rank", ButtonState(panel.rankButton)},
            {"selected", panel.SelectedCheckPointButton() ? Json(panel.SelectedCheckPointButton()->checkPointName())
                                                          : Json(nullptr)},
            {"statusText", ShownText(panel.statusText)},
            {"stars", StarsShown(panel)},
            {"tips", ShownText(panel.tipsText)},
            {"scoreText", ShownText(panel.scoreText)},
            {"unlocking", unlocking ? Json(unlocking->checkPointName()) : Json(nullptr)},
            {"preview", panel.LoadedRoad() ? Json(panel.LoadedRoad()->name) : Json(nullptr)}};
}

// Puts the level's own task beside the HUD's copy and the player's pickups so far, so a report
// shows where they differ. The player's values are null when there is no controller, player or
// pickup component.
Json PlayingJson(const SceneCheckPointBase& level) {
    const CheckPointInfo& info = level.PlayingCheckPoint();
    Json playing = {{"name", info.checkPointName}, {"length", info.rawDistance}, {"task", info.pickups}};
    const GamePlayHUDController* hud = FindObjectOfType<GamePlayHUDController>(true);
    playing["hudTask"] = hud ? Json(hud->tasks) : Json(nullptr);
    GameController* controller = GameController::Instance();
    const PlayerController* player = controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
    const PlayerPickup* pickup = player ? player->gameObject().GetComponent<PlayerPickup>() : nullptr;
    playing["pickups"] = pickup ? Json(pickup->pickups) : Json(nullptr);
    playing["rawDistance"] = player ? Json(player->rawDistance()) : Json(nullptr);
    return playing;
}

// Follows the mode after every frame: the level names (the selection
// screen lists them; it is gone while a level runs), and for the trace the
// result appearing, the finish, the reload and every button that unlocks.
class CheckPointFollower {
public:
    CheckPointFollower() {
        SceneManager::sceneLoaded().Add(this, [this](Scene& scene, LoadSceneMode) {
            // Start empties the result, so one present when this scene loads was left by a level
            // of this run. The first opening of the screen therefore adds no event.
            if (trace && scene.name() == CHECK_POINT_SCENE_NAME && Panel::result.HasResult())
                trace->Add("checkPointReload", {{"scene", scene.name()}, {"result", ResultJson(Panel::result)}});
        });
    }
    ~CheckPointFollower() {
        SceneManager::sceneLoaded().Remove(this);
        LetGoOfWatcher();
    }
    // Both event handlers capture this object's address and are registered under it. A copy would
    // not be registered, yet its destructor would remove handlers by its own address.
    CheckPointFollower(const CheckPointFollower&) = delete;
    CheckPointFollower& operator=(const CheckPointFollower&) = delete;

    void Follow() {
        // Elsewhere the search through every object for it would find nothing, at the cost of a frame.
        if (InCheckPointScene())
            if (Panel* panel = ScenePanel()) FollowPanel(*panel);
        // Runs in every scene, so a handler is also let go once the player that carried the
        // watcher is gone.
        FollowRun();
    }

    // Levels stays an empty array until a panel with buttons has been followed. Scores are read by
    // name at each call, so they are current even when the names were gathered long before.
    Json Report() const {
        Json levels = Json::array();
        for (const std::string& name : names) {
            const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus(name);
            levels.push_back({{"name", name},
                              {"score", status.score},
                              {"finished", status.finished},
                              {"finishedStar", status.finishedStar}});
        }
        const Panel* panel = ScenePanel();
        const SceneCheckPointBase* level = PlayingLevel();
        return {{"CheckPointScore", Panel::CheckPointScore()},
                {"selectedCheckPointName", Panel::selectedCheckPointName()},
                {"panel", panel ? PanelJson(*panel) : Json(nullptr)},
                {"levels", std::move(levels)},
                {"result", ResultJson(Panel::result)},
                {"playing", level ? PlayingJson(*level) : Json(nullptr)}};
    }

    // Null until StartTrace. Unlocks are still recorded in the meantime, so a trace that starts
    // late does not list earlier ones as new.
    SimTrace* trace = nullptr;

private:
    void FollowPanel(Panel& panel) {
        // A reloaded scene brings a new panel. Clearing the list makes the next look a first look
        // again, so old flags are not compared with new buttons.
        if (&panel != watchedPanel.Get()) {
            watchedPanel = &panel;
            unlocked.clear();
        }
        const auto& buttons = panel.CheckPointButtons();
        // Gathered once and then kept; while no button has been seen, each frame tries again.
        if (names.empty())
            for (const Ref<CheckPointButton>& button : buttons)
                if (button) names.push_back(button->checkPointName());
        // The first look takes the state the screen opened with; later changes are unlocks.
        const bool first = unlocked.empty();
        // Entries added here start as false, so a button that joins the list later already
        // unlocked is traced as an unlock.
        unlocked.resize(buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const CheckPointButton* button = buttons[i].Get();
            const bool now = button && button->IsUnloacked();
            if (!first && now && !unlocked[i] && trace)
                trace->Add("checkPointUnlock", {{"label", button->nameTextString}, {"name", button->checkPointName()}});
            // Stored whether or not an event was added, so a button that goes from locked to
            // unlocked is traced in that one frame and not again.
            unlocked[i] = now;
        }
    }

    // A level that has started has put its finish watcher on the player and
    // listens to the game state. Listening after it, the follower finds at
    // Over the result the level has just written: a finish (the run ends
    // inside the finish contact) or a run that ended before it.
    void FollowRun() {
        GameController* controller = GameController::Instance();
        PlayerController* player = controller ? GameControllerExtension::GetPlayerController(controller) : nullptr;
        CheckPointCollisionProcessor* current =
            player ? player->gameObject().GetComponent<CheckPointCollisionProcessor>() : nullptr;
        // Equal covers both the same run still going and no run before or now, so the handler is
        // added once per watcher and not once per frame.
        if (current == watcher.Get()) return;
        // The old handler goes first, even when no new run follows; otherwise a controller that
        // outlives the run would call two handlers.
        LetGoOfWatcher();
        if (!current) return;
        watcher = current;
        controllerWatched = controller;
        resultTraced = false;
        controller->onGameStateChanged.Add(this, [this](GameController& sender, GameController::GameState,
                                                        GameController::GameState to) {
            // The flag lets one result through per watcher, even if the state enters Over again.
            if (!trace || to != GameController::GameState::Over || resultTraced || !Panel::result.HasResult()) return;
            resultTraced = true;
            const PlayerController* runner = GameControllerExtension::GetPlayerController(&sender);
            // Finished is compared with 1 as the whole level: a run that ends at 0.8 adds only the
            // result, one that ends at 1 adds the finish and then the result.
            if (Panel::result.finished >= 1)
                trace->Add("checkPointFinish", {{"name", Panel::result.checkPointName},
                                                {"z", runner ? Json(runner->transform().position().z) : Json(nullptr)}});
            trace->Add("checkPointResult", ResultJson(Panel::result));
        });
    }

    // Removes the handler from the controller it was added to, which need not be the current
    // instance. With nothing watched it changes nothing, so the destructor can call it in any
    // state.
    void LetGoOfWatcher() {
        if (GameController* c = controllerWatched.Get()) c->onGameStateChanged.Remove(this);
        watcher.Reset();
        controllerWatched.Reset();
    }

    std::vector<std::string> names;
    Ref<Panel> watchedPanel;
    // Runs parallel to the panel's button list: entry i is the state of button i at the last look.
    // Empty means that no look has been taken at this panel.
    std::vector<bool> unlocked;
    Ref<CheckPointCollisionProcessor> watcher;
    Ref<GameController> controllerWatched;
    bool resultTraced = false;
};

class CheckPointSimExtension final : public SimExtension {
public:
    void Start(SimSession&) override {
        // A run is a fresh launch: no result of an earlier run in this process is in memory.
        Panel::result = {};
        follower = std::make_unique<CheckPointFollower>();
    }
    // This and AfterFrame use the follower without a check, so Start must come first and neither
    // may follow End. Report accepts a missing follower and writes null.
    void StartTrace(SimTrace& trace, SimSession&) override { follower->trace = &trace; }
    void AfterFrame(SimSession&) override { follower->Follow(); }
    void Report(Json& report) override { report["checkpoint"] = follower ? follower->Report() : Json(nullptr); }
    // Destroying the follower takes its handlers off the scene event and the controller, which
    // could otherwise call into a dead object.
    void End() override { follower.reset(); }

private:
    std::unique_ptr<CheckPointFollower> follower;
};

}  // namespace

std::unique_ptr<SimExtension> MakeCheckPointSimExtension() { return std::make_unique<CheckPointSimExtension>(); }

}  // namespace prism
