/*
 * Builds a JSON picture of the game at the moment of the call, keeping nothing between calls.
 * Objects are looked up in the running engine each time instead of being remembered, so the result
 * stays right across scene changes. A scene, game controller or player that does not exist is
 * written as null, so a reader finds the same top-level keys on each screen.
 */
#include "web_probe.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.hpp"
#include "app/game_controller.hpp"
#include "assets/player_assets_center.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "player/player_controller.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

constexpr const char* BEST_SCORE_SCENES[] = {MAIN_GAME_SCENE_NAME, ENDLESS_SUNSET_SCENE_NAME};

// A screen rectangle (pixels from the bottom-left) in the canvas's CSS pixels from the top-left.
Json CssRect(RectTransform& rect) {
    // Scales by the canvas's CSS size over the screen size and turns the vertical axis round. With
    // a 1200 by 675 screen shown at 800 by 450, a rectangle at x 300, y 75, 150 wide and 60 high
    // becomes left 200, top (675 - 75 - 60) * 2/3 = 360, width 100, height 40.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double sx = cssWidth / Screen::width(), sy = cssHeight / Screen::height();
    const Rect r = rect.screenRect();
    return {r.x * sx, (Screen::height() - r.y - r.height) * sy, r.width * sx, r.height * sy};
}

}  // namespace

std::string WebProbeSnapshot() {
    Json out;
    const Scene* scene = SceneManager::GetActiveScene();
    out["scene"] = scene ? Json(scene->name()) : Json(nullptr);
    const GameController* game = FindObjectOfType<GameController>();
    out["state"] = game ? Json(GameStateName(game->State())) : Json(nullptr);
    if (const PlayerController* player = FindObjectOfType<PlayerController>())
        out["player"] = {{"lane", player->currentRoadIndex}, {"distance", player->distance()}};
    else
        out["player"] = nullptr;
    out["diamonds"] = PlayerAssetsCenter::GetPlayerDiamonds();
    out["noAds"] = AdManager::IsNoAdVersion();
    // The best score of every game scene, as the store holds it.
    Json best = Json::object();
    for (const char* name : BEST_SCORE_SCENES) best[name] = PlayerAssetsCenter::GetBestScore(name);
    out["best"] = std::move(best);
    std::vector<Text*> texts;
    Engine::Current().FindObjectsOfType(texts);
    // Made an array explicitly, so that a screen without texts gives [] and not null.
    Json shown = Json::array();
    for (Text* text : texts)
        if (text->gameObject().activeInHierarchy() && !text->PlainText().empty())
            shown.push_back({{"path", text->gameObject().Path()}, {"text", text->PlainText()}});
    out["texts"] = std::move(shown);
    std::vector<Button*> buttons;
    Engine::Current().FindObjectsOfType(buttons);
    Json clickable = Json::array();
    for (Button* button : buttons) {
        // Hidden buttons are left out, but a visible one that cannot be pressed stays in the list
        // with "interactable" false.
        if (!button->gameObject().activeInHierarchy()) continue;
        auto* rect = button->gameObject().GetComponent<RectTransform>();
        // Without a RectTransform there is no place on the canvas to report, so the button is
        // skipped.
        if (!rect) continue;
        clickable.push_back({{"name", button->gameObject().name},
                             {"path", button->gameObject().Path()},
                             {"interactable", button->interactable},
                             {"rect", CssRect(*rect)}});
    }
    out["buttons"] = std::move(clickable);
    return out.dump();
}

}  // namespace prism
