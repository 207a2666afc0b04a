/*
 * Switches the home scene's panels and plays its sounds by looking up children by name at each
 * call, with no state kept between calls. The three Show methods differ only in the trigger and
 * banner position they hand to ShowPanel.
 */
#include "ui/home_controller.hpp"

#include <string>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace prism {

// Either object or the AudioSource may be missing; each case falls through as null to the same log
// message, which names the full path.
void HomeController::PlaySoundByName(std::string_view sound) {
    GameObject* sounds = gameObject().Find(SOUNDS_CHILD);
    GameObject* source = sounds ? sounds->Find(sound) : nullptr;
    AudioSource* audio = source ? source->GetComponent<AudioSource>() : nullptr;
    if (!audio) {
        Log::Error(Describe() + ": no sound \"" + SOUNDS_CHILD + "/" + std::string(sound) + "\"");
        return;
    }
    AudioManager::PlayEffect(audio);
}

Animator* HomeController::PanelAnimator() const {
    GameObject* hud = gameObject().Find(HOME_HUD_CHILD);
    Animator* animator = hud ? hud->GetComponent<Animator>() : nullptr;
    if (!animator) Log::Error(Describe() + ": no animator on \"" + HOME_HUD_CHILD + "\"");
    return animator;
}

// A missing animator skips only the panel switch, already logged by PanelAnimator; the banner
// still moves and the click still sounds.
void HomeController::ShowPanel(const char* trigger, bool bannerAtTop) {
    if (Animator* animator = PanelAnimator()) animator->SetTrigger(trigger);
    AdManagerExtensionAdMob::ShowAdmobBanner(AdManager::Instance(), AdSize::SmartBanner(),
                                             bannerAtTop ? AdPosition::Top : AdPosition::Bottom);
    PlayClickSound();
}

void HomeController::ShowHomePanel() { ShowPanel(GO_HOME_TRIGGER, true); }
void HomeController::ShowSettingPanel() { ShowPanel(GO_SETTING_TRIGGER, false); }
void HomeController::ShowSelectGamePanel() { ShowPanel(GO_SELECT_SCENES_TRIGGER, false); }

}  // namespace prism
