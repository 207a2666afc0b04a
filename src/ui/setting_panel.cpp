/*
 * Turns button presses into changes of the stored audio and player settings, and mirrors those
 * settings in localised texts. Each handler changes the setting first and then refreshes its text
 * by reading the setting back, so the text follows what is stored and not what was asked for. The
 * control type handler goes on to open a demonstration panel on the canvas that holds its text.
 */
#include "ui/setting_panel.hpp"

#include "app/game_constants.hpp"
#include "app/player_setting.hpp"
#include "audio/audio_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "ui/game_control_panel.hpp"
#include "ui/home_controller.hpp"
#include "ui_helpers/localization_text_extension.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {
namespace {
// The modulus for stepping the control type. A larger count also needs a new case in
// ControlTypeTerm, or the added type is shown as "InputTypeUnknow".
constexpr int CONTROL_TYPE_COUNT = 3;

// Does nothing for an unset reference, so a panel may leave out some of its texts.
void SetTerm(const Ref<Text>& text, const char* term) {
    if (Text* t = text.Get()) LocalizationTextExtension::SetLocalizedTerm(*t, term);
}
}  // namespace

const char* SettingPanel::ControlTypeTerm(int controlType) {
    switch (controlType) {
        case GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD: return "InputTypeKeyboard";
        case GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE: return "InputTypeSwipe";
        case GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA: return "InputTypeTap";
        default: return "InputTypeUnknow";
    }
}

void SettingPanel::RefreshSoundText() { SetTerm(soundText, AudioManager::IsSoundOn() ? "SoundOn" : "SoundOff"); }
void SettingPanel::RefreshMusicText() { SetTerm(musicText, AudioManager::IsMusicOn() ? "MusicOn" : "MusicOff"); }
void SettingPanel::RefreshControlText() { SetTerm(gameCtrlText, ControlTypeTerm(PlayerSetting::PlayerControllerType())); }
void SettingPanel::RefreshColorShapesText() {
    SetTerm(colorShapesText, PlayerSetting::ColorShapes() ? "ColorShapesOn" : "ColorShapesOff");
}

void SettingPanel::RefreshPanel() {
    RefreshSoundText();
    RefreshMusicText();
    RefreshControlText();
    RefreshColorShapesText();
}

void SettingPanel::PlayToggleSound() {
    if (HomeController* home = homeController.Get()) home->PlayToggleSound();
}

void SettingPanel::OnClickHome() {
    if (HomeController* home = homeController.Get()) home->ShowHomePanel();
}

// Unlike the other switches here, this one plays no toggle sound.
void SettingPanel::OnClickMusic() {
    AudioManager::ToggleMusic();
    RefreshMusicText();
}

void SettingPanel::OnClickSound() {
    AudioManager::ToogleSound();
    RefreshSoundText();
    PlayToggleSound();
}

void SettingPanel::OnClickColorShapes() {
    // A store that refuses the change logs why; the text then still says the stored state.
    PlayerSetting::SetColorShapes(!PlayerSetting::ColorShapes());
    RefreshColorShapesText();
    PlayToggleSound();
}

void SettingPanel::OnClickGameContrlller() {
    // A stored type outside 0..2 starts the round again at 0.
    const int current = PlayerSetting::PlayerControllerType();
    // Type 1 gives 2, and 2 gives 3 % 3 = 0. The sign check is needed because % keeps the sign in
    // C++: -3 would give -2 % 3 = -2.
    const int next = current >= 0 ? (current + 1) % CONTROL_TYPE_COUNT : 0;
    PlayerSetting::SetPlayerControllerType(next);
    RefreshControlText();
    PlayToggleSound();
    Text* text = gameCtrlText.Get();
    Canvas* canvas = text ? text->gameObject().GetComponentInParent<Canvas>() : nullptr;
    PreloadedTemplates* templates = PreloadedTemplates::Instance();
    // By now the new type is set and its text refreshed, so a missing canvas or template costs
    // only the panel.
    if (!canvas || !templates || !templates->controlDemoPanel) {
        Log::Error(Describe() + ": no canvas or control panel template; the control panel is not shown");
        return;
    }
    GameControlPanel::StartPanel(*canvas, *templates->controlDemoPanel);
}

}  // namespace prism
