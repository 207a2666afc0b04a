/*
 * Resets process-wide game state for the run, then watches the home scene. Start applies the
 * edition kept by CheckOptions and hooks scene loads; AfterFrame records the active scene's name,
 * by which the hook can tell that a load left the home scene. TraceFrame compares the panel and
 * the card with those of the frame before and adds an event on a change, while Report reads them
 * afresh at the end.
 */
#include "home_sim_extension.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_edition.hpp"
#include "app/game_info.hpp"
#include "app/player_setting.hpp"
#include "app/rate_alert_panel.hpp"
#include "app/rate_helper.hpp"
#include "audio/audio_manager.hpp"
#include "modes/select_game_panel.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "sim_session.hpp"
#include "ui/game_control_panel.hpp"
#include "ui/home_controller.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

constexpr const char* HOME_SCENE = "Home";

HomeController* SceneHome() { return FindObjectOfType<HomeController>(); }

// The panel the home scene shows: the last panel clip started, the title
// panel before any.
Json PanelName(const HomeController& home) {
    const Animator* animator = home.PanelAnimator();
    const std::string clip = animator ? animator->currentClip() : std::string();
    // Clips are matched by trigger names, so this relies on a clip being named like the trigger
    // that starts it. Any other name, and the empty one of a missing animator, counts as the title
    // panel.
    if (clip == HomeController::GO_SETTING_TRIGGER) return "settings";
    if (clip == HomeController::GO_SELECT_SCENES_TRIGGER) return "selectGame";
    return "start";
}

// One rate panel with its child switched on is enough. activeSelf looks at the child's own switch,
// not at its parents.
bool RatePromptOpen() {
    std::vector<RateAlertPanel*> panels;
    Engine::Current().FindObjectsOfType(panels);
    for (const RateAlertPanel* panel : panels)
        if (const GameObject* shown = panel->gameObject().Find(RateAlertPanel::PANEL_CHILD); shown && shown->activeSelf())
            return true;
    return false;
}

// Every button shown in the home scene, in hierarchy order.
Json Buttons(const HomeController& home) {
    std::vector<Button*> buttons;
    home.gameObject().GetComponentsInChildren(buttons);
    Json out = Json::array();
    for (const Button* button : buttons) {
        Json entry = {{"path", button->gameObject().Path()}};
        // A button without a text below it is still listed, with a null label.
        const Text* label = button->gameObject().GetComponentInChildren<Text>();
        entry["label"] = label ? Json(label->PlainText()) : Json(nullptr);
        entry["interactable"] = button->interactable;
        out.push_back(std::move(entry));
    }
    return out;
}

class HomeSimExtension final : public SimExtension {
public:
    void CheckOptions(const SimOptions& options) override { edition = options.edition; }

    // Static state outlives a session, so without these resets a second run in the same process
    // would go on from what the first one left.
    void Start(SimSession&) override {
        GameEdition::Set(edition);
        AudioManager::ForgetCachedState();
        RateHelper::ForgetProcessState();
        SceneManager::sceneLoaded().Add(this, [this](Scene& scene, LoadSceneMode) {
            // lastActiveScene still names the scene active after the last finished frame, as
            // AfterFrame updates it later. Only a load that follows a frame in the home scene
            // counts, and a later departure from there replaces the earlier name.
            if (lastActiveScene == HOME_SCENE && scene.name() != HOME_SCENE) cardScene = scene.name();
        });
        hooked = true;
    }
    void AfterFrame(SimSession&) override {
        Scene* active = SceneManager::GetActiveScene();
        // With no active scene the name is empty, which never equals HOME_SCENE.
        lastActiveScene = active ? active->name() : std::string();
    }
    void StartTrace(SimTrace& t, SimSession&) override { trace = &t; }
    void TraceFrame() override {
        const HomeController* home = SceneHome();
        Json panel = home ? PanelName(*home) : Json(nullptr);
        // tracedPanel starts as null, so the first traced frame in the home scene adds an event,
        // and leaving that scene adds one with a null panel.
        if (panel != tracedPanel) trace->Add("homePanel", {{"panel", panel}});
        tracedPanel = std::move(panel);
        const SelectGamePanel* cards = home ? FindObjectOfType<SelectGamePanel>() : nullptr;
        const std::optional<int> card = cards ? std::optional<int>(cards->currentItemIndex) : std::nullopt;
        // Losing the card panel adds no event but clears tracedCard, so a panel that comes back is
        // traced even on the same card: 2, none, 2 gives two events.
        if (card && card != tracedCard) trace->Add("homeCard", {{"card", *card}});
        tracedCard = card;
    }
    void Report(Json& report) override {
        const HomeController* home = SceneHome();
        // Unlike the trace, the report also looks among inactive panels, so it can give the card
        // while the selection is not shown.
        const SelectGamePanel* cards = home ? FindObjectOfType<SelectGamePanel>(/*includeInactive=*/true) : nullptr;
        report["home"] = {
            {"edition", GameEdition::Name(GameEdition::Current())},
            {"panel", home ? PanelName(*home) : Json(nullptr)},
            {"card", cards ? Json(cards->currentItemIndex) : Json(nullptr)},
            {"sound", AudioManager::IsSoundOn()},
            {"music", AudioManager::IsMusicOn()},
            {"tune", AudioManager::playingBGMName() ? Json(*AudioManager::playingBGMName()) : Json(nullptr)},
            {"control", PlayerSetting::PlayerControllerType()},
            {"launchCount", GameInfo::LaunchTimes()},
            {"ratePrompt", RatePromptOpen()},
            {"controlPanel", FindObjectOfType<GameControlPanel>() != nullptr},
            {"cardScene", cardScene ? Json(*cardScene) : Json(nullptr)},
            {"buttons", home ? Buttons(*home) : Json::array()},
        };
    }
    void End() override {
        // End also comes for a run that never started, so the hook is removed only if it was
        // added. It captures this and must not outlive the extension.
        if (hooked) SceneManager::sceneLoaded().Remove(this);
        hooked = false;
        trace = nullptr;
    }

private:
    GameEdition::Edition edition = GameEdition::Edition::Desktop;
    bool hooked = false;
    std::string lastActiveScene;
    std::optional<std::string> cardScene;
    SimTrace* trace = nullptr;
    Json tracedPanel;
    std::optional<int> tracedCard;
};

}  // namespace

std::unique_ptr<SimExtension> MakeHomeSimExtension() { return std::make_unique<HomeSimExtension>(); }

}  // namespace prism
