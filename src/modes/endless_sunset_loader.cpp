/*
 * Charges diamonds for the endless-sunset card and starts its scene once the payment has played
 * out. LoadScene checks the scene, the counter and the lock items before it charges. The charge
 * then reports back through OnColourCharged, whose last index shrinks the final lock, and the end
 * of that tween calls StartGame. A refused charge leads to the timed reward and its panel instead.
 */
#include "modes/endless_sunset_loader.hpp"

#include "app/analytics_helper.hpp"
#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_cd_panel.hpp"
#include "assets/diamonds_hud.hpp"
#include "assets/diamonds_hud_extension.hpp"
#include "audio/audio_manager.hpp"
#include "modes/mode_card_start.hpp"
#include "modes/select_game_panel.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "world/preloaded_templates.hpp"

namespace prism {

void EndlessSunsetLoader::LoadScene() {
    if (!ModeCardStart::SceneExists(*this, scene)) return;
    SelectGamePanel* owner = panel.Get();
    DiamondsHUD* hud = owner ? owner->gameObject().GetComponentInChildren<DiamondsHUD>() : nullptr;
    if (!hud) {
        Log::Error(Describe() + ": no diamond counter on the panel; nothing is charged");
        return;
    }
    if (lockItems.size() < std::size_t(LOCK_ITEM_COUNT)) {
        Log::Error(Describe() + ": needs " + std::to_string(LOCK_ITEM_COUNT) + " lock items; nothing is charged");
        return;
    }
    // Items 0 to 2 are the flight targets; item 3, the final lock, is reached through the callback
    // index alone.
    const DiamondsHUDExtension::EndPoints endPoints{lockItems[0], lockItems[1], lockItems[2]};
    const bool paying = DiamondsHUDExtension::TryComsumeDiamonds(*hud, ENTRY_COST, endPoints,
                                                                 [this](int index) { OnColourCharged(index); });
    if (paying) {
        // Disabled after the charge is accepted: a refused charge leaves the card usable, and an
        // accepted one cannot be paid twice.
        ModeCardStart::DisableButton(*this);
        return;
    }
    DiamondTimingRewardProcessor::TryStartTimingReward(ENTRY_COST);
    OpenTimedRewardOffer();
}

void EndlessSunsetLoader::OnColourCharged(int index) {
    GameObject* item = std::size_t(index) < lockItems.size() ? lockItems[std::size_t(index)].Get() : nullptr;
    if (!item) return;
    // Indexes 0, 1 and 2 shrink a lock piece and stop here; index 3 goes on to the final lock.
    if (index < LOCK_ITEM_COUNT - 1) {
        TweenScale(item->transform(), Vec3::zero(), PIECE_VANISH_SECONDS);
        return;
    }
    AudioManager::PlayEffect(item->GetComponent<AudioSource>());
    // The scene start hangs on the end of this tween, so the lock is seen to vanish first.
    TweenScale(item->transform(), Vec3::zero(), LOCK_VANISH_SECONDS).OnComplete([this] { StartGame(); });
}

void EndlessSunsetLoader::OpenTimedRewardOffer() {
    // The canvas is found by way of the first diamond text, so the offer opens on the canvas that
    // shows the counter.
    DiamondsHUD* hud = panel ? panel->gameObject().GetComponentInChildren<DiamondsHUD>() : nullptr;
    Text* firstText = hud && !hud->diamondTexts.empty() ? hud->diamondTexts[0].Get() : nullptr;
    Canvas* canvas = firstText ? firstText->gameObject().GetComponentInParent<Canvas>() : nullptr;
    PreloadedTemplates* templates = PreloadedTemplates::Instance();
    if (!canvas || !templates || !templates->diamondCDPanel) {
        Log::Error(Describe() + ": no canvas or timed-reward panel template; the offer is not shown");
        return;
    }
    DiamondsCDPanel::StartPanel(*canvas, *templates->diamondCDPanel);
}

void EndlessSunsetLoader::StartGame() {
    ModeCardStart::HideControls(panel.Get());
    ModeCardStart::LoadThroughAnimation(*this, scene);
    AnalyticsHelper::LogEvent("StartEndlessSunset");
    AnalyticsHelper::LogEvent("StartGame");
}

}  // namespace prism
