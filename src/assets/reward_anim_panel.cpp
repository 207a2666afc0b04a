/*
 * Turns a granted reward into labelled icons, then into diamonds that fly to the HUD.
 * StartRewardAnim arms rewardPending and a named timer; the timer or a tap leads to
 * StartGetReward, which clears the flag, so whichever comes second does nothing. With a HUD, the
 * landing callbacks write the store, one colour each, and CompleteOnce lets just one of them
 * report back.
 */
#include "assets/reward_anim_panel.hpp"

#include <numeric>
#include <stdexcept>
#include <string>

#include "assets/diamonds_hud.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

int Sum(const RewardAnimPanel::Amounts& amounts) { return std::accumulate(amounts.begin(), amounts.end(), 0); }

}  // namespace

void RewardAnimPanel::Awake() {
    // The position in ICON_NAMES is the colour index, so images, texts, reward and extra must all
    // keep that order.
    for (std::size_t i = 0; i < ICON_NAMES.size(); ++i) {
        GameObject* icon = gameObject().Find(ICON_NAMES[i]);
        Image* image = icon ? icon->GetComponent<Image>() : nullptr;
        Text* text = icon ? icon->GetComponentInChildren<Text>(true) : nullptr;
        if (!image || !text)
            throw std::runtime_error("RewardAnimPanel: " + gameObject().Path() + " has no icon \"" + ICON_NAMES[i] +
                                     "\" with an image and a text");
        images[i] = image;
        texts[i] = text;
    }
}

void RewardAnimPanel::StartRewardAnim(const Amounts& rewardAmounts, const Amounts& extraAmounts, DiamondsHUD* rewardHud,
                                      std::function<void()> animCompleted) {
    if (Sum(rewardAmounts) == 0 && Sum(extraAmounts) == 0) {
        gameObject().SetActive(false);
        if (animCompleted) animCompleted();
        return;
    }
    reward = rewardAmounts;
    extra = extraAmounts;
    hud = rewardHud;
    rewardAnimCompleted = std::move(animCompleted);
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A base of 5 with an extra of 2 reads "5 + 2"; with an extra of 0 it reads "5".
        std::string shown = std::to_string(reward[i]);
        if (extra[i] != 0) shown += " + " + std::to_string(extra[i]);
        texts[i].Require().SetText(shown);
        // StartGetReward hides each icon as its flight leaves, so a panel shown again has to turn
        // them back on.
        images[i].Require().gameObject().SetActive(true);
    }
    rewardPending = true;
    Invoke(START_GET_REWARD, START_DELAY_SECONDS, [this] { StartGetReward(); });
}

void RewardAnimPanel::OnClickPanel() {
    // A timer left running after a tap could fire into a later reward and cut its wait short.
    CancelInvoke(START_GET_REWARD);
    StartGetReward();
}

void RewardAnimPanel::StartGetReward() {
    if (!rewardPending) return;
    rewardPending = false;
    DiamondsHUD* target = hud.Get();
    if (!target) {
        for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i)
            PlayerAssetsCenter::AddDiamonds(i, reward[std::size_t(i)] + extra[std::size_t(i)]);
        gameObject().SetActive(false);
        return;
    }
    if (Button* button = gameObject().GetComponent<Button>()) button->interactable = false;
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i) {
        const std::size_t c = std::size_t(i);
        Image& icon = images[c].Require();
        // The diamond is created at the icon's position before the icon is hidden, so it seems to
        // lift off from there.
        GameObject& flying = target->CreateAnimDiamond(i, icon.transform().position());
        icon.gameObject().SetActive(false);
        // Fixed now and captured by value: a later StartRewardAnim may overwrite reward and extra
        // while this flight is still in the air.
        const int amount = reward[c] + extra[c];
        const float duration = FLIGHT_SECONDS + FLIGHT_SECONDS_PER_COLOUR * float(i);
        // The panel, the HUD and the diamond can each be destroyed during the flight, so the
        // callback holds Refs instead of raw pointers.
        TweenPosition(flying.transform(), target->DefaultPosition(i), duration)
            .OnComplete([self = Ref<RewardAnimPanel>(this), hudRef = Ref<DiamondsHUD>(target),
                         flyingRef = Ref<GameObject>(&flying), i, amount] {
                if (GameObject* done = flyingRef.Get()) Destroy(*done);
                // The landing stores the colour even if the panel went first.
                DiamondsHUD& landed = hudRef.Require();
                AudioManager::PlayEffect(landed.gameObject().GetComponent<AudioSource>());
                landed.AddDiamonds(i, amount);
                PlayerAssetsCenter::AddDiamonds(i, amount);
                if (RewardAnimPanel* panel = self.Get()) panel->CompleteOnce();
            });
    }
    // The flights belong to the counter and go on without the panel.
    gameObject().SetActive(false);
}

void RewardAnimPanel::CompleteOnce() {
    if (!rewardAnimCompleted) return;
    // The member is emptied before the call, so a callback that starts another reward on this
    // panel keeps the new callback it sets.
    auto completed = std::move(rewardAnimCompleted);
    rewardAnimCompleted = nullptr;
    completed();
}

void RewardAnimPanel::ClosePanel() { gameObject().SetActive(false); }

}  // namespace prism
