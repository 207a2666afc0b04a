/*
 * Turns the game-over screen of the current scene into report members and trace events. After
 * every frame a follower compares the screen's phase with the one it saw last, and saves the
 * stored diamonds and materials once, when the phase is first not Hidden. The report then reads
 * the live screen again and adds that snapshot to it. Following goes on with or without a trace;
 * events are added only while the follower's trace pointer is set, from StartTrace to End.
 */
#include "game_over_sim_extension.hpp"

#include <array>
#include <memory>
#include <optional>

#include "assets/player_assets_center.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "sim_session.hpp"
#include "ui/game_over_hud_controller.hpp"
#include "ui/pickup_text.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using Screen = GameOverHUDController;

// ordered_json keeps the order of insertion, so the report lists the buttons in this order.
constexpr std::array<const char*, 5> BUTTONS = {Screen::HOME_BUTTON, Screen::REPLAY_BUTTON, Screen::RANK_BUTTON,
                                                Screen::SHARE_BUTTON, Screen::MORE_GAME_BUTTON};

const char* PhaseName(Screen::Phase phase) {
    switch (phase) {
        case Screen::Phase::Hidden: return "Hidden";
        case Screen::Phase::Waiting: return "Waiting";
        case Screen::Phase::Counting: return "Counting";
        case Screen::Phase::Done: return "Done";
    }
    return "?";
}

// Inactive objects count too, so a screen not shown yet is told apart from a scene without one.
Screen* SceneScreen() { return FindObjectOfType<Screen>(/*includeInactive=*/true); }

// An unset value becomes null, so a score not computed yet cannot be mistaken for a score of 0.
template <class T>
Json Optional(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json Shown(const Text* text) { return text ? Json(text->PlainText()) : Json(nullptr); }

// A missing button, or a missing panel, gives null under the button's name, so the keys are the
// same in every report.
Json Buttons(const Screen& screen) {
    Json buttons = Json::object();
    const GameObject* panel = screen.gameObject().Find(Screen::PANEL_CHILD);
    for (const char* name : BUTTONS) {
        const GameObject* object = panel ? panel->Find(name) : nullptr;
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        buttons[name] = button ? Json{{"visible", object->activeInHierarchy()}, {"interactable", button->interactable}}
                               : Json(nullptr);
    }
    return buttons;
}

// Follows the scene's screen after every frame: the store as it opened,
// and its phase changes for the trace.
class GameOverFollower {
public:
    void Follow() {
        // The screen followed stays the first one found while it lives: any
        // made later comes after it.
        Screen* screen = watched && !watched->IsDestroying() ? watched.Get() : SceneScreen();
        // Another screen, or none, starts afresh: the snapshot belonged to the old one, and going
        // back to Hidden lets a screen first seen in Waiting still give an event.
        if (screen != watched.Get()) {
            watched = screen;
            before.reset();
            phase = Screen::Phase::Hidden;
        }
        if (!screen) return;
        if (screen->phase() != Screen::Phase::Hidden && !before)
            before = Json{{"diamonds", PlayerAssetsCenter::GetPlayerDiamonds()},
                          {"materials", PlayerAssetsCenter::GetColorMaterials()}};
        // Compared once a frame, so of several phases passed within one frame only the last gives
        // an event.
        if (screen->phase() != phase && trace)
            trace->Add("gameOver", {{"phase", PhaseName(screen->phase())}, {"score", Optional(screen->score())}});
        phase = screen->phase();
    }

    // The snapshot is added only when the screen found now is the one followed; another screen
    // gets null rather than values saved for a different one.
    Json Report() const {
        const Screen* screen = SceneScreen();
        if (!screen) return nullptr;
        const PickupText* pickups = screen->pickupsText.Get();
        return {{"visible", screen->gameObject().activeInHierarchy()},
                {"phase", PhaseName(screen->phase())},
                {"texts",
                 {{"score", Shown(screen->distanceText.Get())},
                  {"best", Shown(screen->bestDistanceText.Get())},
                  {"combo", Shown(screen->comboText.Get())},
                  {"pickups", Shown(pickups ? pickups->gameObject().GetComponent<Text>() : nullptr)},
                  {"rank", Shown(screen->rankText.Get())}}},
                {"buttons", Buttons(*screen)},
                {"before", screen == watched.Get() && before ? *before : Json(nullptr)}};
    }

    SimTrace* trace = nullptr;

private:
    Ref<Screen> watched;
    std::optional<Json> before;
    Screen::Phase phase = Screen::Phase::Hidden;
};

class GameOverSimExtension final : public SimExtension {
public:
    void StartTrace(SimTrace& trace, SimSession&) override { follower.trace = &trace; }
    void AfterFrame(SimSession&) override { follower.Follow(); }
    void Report(Json& report) override {
        const Screen* screen = SceneScreen();
        report["score"] = screen ? Optional(screen->score()) : Json(nullptr);
        report["bestScore"] = screen ? Optional(screen->bestScore()) : Json(nullptr);
        report["gameOver"] = follower.Report();
    }
    void End() override { follower.trace = nullptr; }

private:
    GameOverFollower follower;
};

}  // namespace

std::unique_ptr<SimExtension> MakeGameOverSimExtension() { return std::make_unique<GameOverSimExtension>(); }

}  // namespace prism
