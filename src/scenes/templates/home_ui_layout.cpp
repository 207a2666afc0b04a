/*
 * Builds the home scene's object tree from the root down and returns the root. The controller goes
 * onto the root before the panels are made, because the three panel builders take it by reference
 * along with the HUD object they build under. The settings are only passed through to the panels
 * and the control panel starter.
 */
#include "scenes/templates/home_ui_layout.hpp"

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/content_path.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/select_game_panel_layout.hpp"
#include "scenes/templates/setting_panel_layout.hpp"
#include "scenes/templates/start_panel_layout.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/game_control_panel_starter.hpp"
#include "ui/home_controller.hpp"
#include "ui_helpers/auto_scale_with_screen.hpp"

namespace prism {
namespace {

// A child's name is also the key its clip is looked up by in the shared library, so the
// controller's constants tie the object and the sound together.
void BuildSounds(GameObject& ui) {
    GameObject& sounds = GameObject::Create(HomeController::SOUNDS_CHILD, &ui);
    for (const char* name : {HomeController::CLICK_SOUND, HomeController::TOGGLE_SOUND})
        GameObject::Create(name, &sounds).AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(name);
}

}  // namespace

GameObject& BuildHomeUI(const HomeUISettings& settings) {
    GameObject& ui = CreateUIObject(HOME_UI_NAME, nullptr);
    auto& scaler = ui.AddComponent<CanvasScaler>();
    auto& autoScale = ui.AddComponent<AutoScaleWithScreen>();
    // The scaler takes its reference size from the auto-scale component's standard size, so the
    // two cannot start from different numbers.
    scaler.referenceResolution = {autoScale.standard_width, autoScale.standard_height};
    ui.AddComponent<Canvas>();
    auto& home = ui.AddComponent<HomeController>();
    ui.AddComponent<GameControlPanelStarter>().autoShowPanelBeforeLaunchTimes =
        settings.autoShowPanelBeforeLaunchTimes;
    StretchUIObject("Background", ui).gameObject().AddComponent<Image>().color = UiStyle::Shared().Palette("background");

    GameObject& hud = StretchUIObject(HomeController::HOME_HUD_CHILD, ui).gameObject();
    BuildStartPanel(hud, home, settings.wealthBoard);
    // Built in full and then switched off, which leaves the start panel as the one showing.
    BuildSettingPanel(hud, home).SetActive(false);
    BuildSelectGamePanel(hud, home, settings.cards, settings.swipe).SetActive(false);
    auto& anim = hud.AddComponent<Animator>();
    // The returned list lives until the loop ends, so its clips can be moved out instead of
    // copied.
    for (auto& clip : AnimationClip::ListFromJson(ReadContentFile(HOME_PANELS_CLIPS))) anim.AddClip(std::move(clip));

    BuildSounds(ui);
    return ui;
}

}  // namespace prism
