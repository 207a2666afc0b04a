#include "scenes/home_scene.hpp"

#include "platform/core/scene_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/main_game_scene.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

constexpr Color BACKGROUND_COLOR{0.10f, 0.12f, 0.20f};
constexpr Color PLATE_COLOR{1, 1, 1, 0.9f};
constexpr Color LABEL_COLOR{0.15f, 0.16f, 0.22f};
constexpr const char* PLAY_TERM = "PlayEndless";

}  // namespace

void BuildHomeScene(Scene&) {
    GameObject& ui = CreateUIObject("UI", nullptr);
    ui.AddComponent<CanvasScaler>();
    ui.AddComponent<Canvas>();
    StretchUIObject("Background", ui).gameObject().AddComponent<Image>().color = BACKGROUND_COLOR;

    GameObject& play =
        PlaceUIObject(HOME_PLAY_BUTTON, ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 180}).gameObject();
    Button& button = AddLabelledButton(play, PLATE_COLOR, 90, LABEL_COLOR);
    play.Find("Label")->AddComponent<Localize>().SetTerm(PLAY_TERM);
    button.onClick.Add(&button, [] { SceneManager::LoadScene(MAIN_GAME_SCENE_NAME); });
}

}  // namespace prism
