/*
 * Adds the timed diamond reward to the displayed counts when the reward processor reports a
 * finished tick. Start looks the processor up and subscribes to it, and OnDestroy undoes the
 * subscription if the processor still exists.
 */
#include "assets/diamonds_hud_update.hpp"

#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_hud.hpp"
#include "assets/item_cd_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace prism {

void DiamondsHUDUpdate::Start() {
    DiamondTimingRewardProcessor* processor = ItemCDManager::GetProcessor<DiamondTimingRewardProcessor>();
    if (!processor) {
        Log::Warning("DiamondsHUDUpdate: " + gameObject().Path() + " finds no timed diamond reward to follow");
        return;
    }
    processor->onTickFinished.Add(this, &DiamondsHUDUpdate::OnTickFinished);
    // Set only after subscribing, so OnDestroy has nothing to remove when Start found no
    // processor.
    subscribed = processor;
}

void DiamondsHUDUpdate::OnDestroy() {
    if (DiamondTimingRewardProcessor* processor = subscribed.Get())
        processor->onTickFinished.Remove(this, &DiamondsHUDUpdate::OnTickFinished);
    subscribed.Reset();
}

void DiamondsHUDUpdate::OnTickFinished(DiamondTimingRewardProcessor& processor) {
    DiamondsHUD* hud = gameObject().GetComponent<DiamondsHUD>();
    if (!hud) throw NullReferenceError("DiamondsHUDUpdate: " + gameObject().Path() + " has no DiamondsHUD");
    // Raises the shown counts by the reward itself, without rereading the store; a colour whose
    // reward is 0 is not animated.
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i)
        hud->AddDiamonds(i, processor.diamondsReward[std::size_t(i)]);
}

}  // namespace prism
