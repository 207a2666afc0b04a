/*
 * Shows the mode cards as a ring and flips from one to its neighbour. Cards live in a list that
 * runs parallel to the templates, so one index serves both, and a card taken out of its container
 * stays in that list for reuse. Swipes and direct next or previous calls end in the same flip,
 * which moves the index, empties both containers, places the old and new cards and fires the
 * animator trigger. Swipes are subscribed to on enabling and dropped on disabling.
 */
#include "modes/select_game_panel.hpp"

#include <string>

#include "assets/diamonds_hud.hpp"
#include "assets/player_assets_center.hpp"
#include "modes/select_game_panel_scene_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/log.hpp"
#include "platform/input/swipe_recognizer.hpp"
#include "platform/ui/button.hpp"
#include "ui/home_controller.hpp"

namespace prism {

void SelectGamePanel::Start() {
    anim = gameObject().GetComponent<Animator>();
    sceneItems.assign(sceneItemTemplates.size(), Ref<GameObject>());
    if (GameObject* left = leftContainer.Get(); left && !sceneItemTemplates.empty()) SetSceneItemParent(0, *left);
    if (auto* hud = gameObject().GetComponentInChildren<DiamondsHUD>()) {
        hud->diamonds = PlayerAssetsCenter::GetPlayerDiamonds();
        hud->UpdateDiamondsTexts();
    }
}

void SelectGamePanel::OnEnable() {
    if (auto* recognizer = gameObject().GetComponent<SwipeRecognizer>()) {
        recognizer->onSwipe.Add(this, &SelectGamePanel::OnSwipe);
        // Kept so that OnDisable unsubscribes from the very recogniser subscribed to here.
        swipes = recognizer;
    }
    ScaleNextButtonAnimFourTimes();
}

void SelectGamePanel::OnDisable() {
    if (SwipeRecognizer* recognizer = swipes.Get()) recognizer->onSwipe.Remove(this, &SelectGamePanel::OnSwipe);
    // The reset turns a second call, such as the one from OnDestroy, into a no-op.
    swipes.Reset();
}

void SelectGamePanel::OnDestroy() { OnDisable(); }

GameObject* SelectGamePanel::GetSceneItem(int index) {
    if (index < 0 || std::size_t(index) >= sceneItemTemplates.size() || !sceneItemTemplates[std::size_t(index)]) {
        Log::Error(Describe() + ": no card " + std::to_string(index));
        return nullptr;
    }
    // Covers a call that comes before Start has sized the list.
    if (sceneItems.size() < sceneItemTemplates.size()) sceneItems.resize(sceneItemTemplates.size());
    Ref<GameObject>& slot = sceneItems[std::size_t(index)];
    if (!slot) slot = &Instantiate(*sceneItemTemplates[std::size_t(index)]);
    std::vector<SelectGamePanelSceneLoader*> loaders;
    // Inactive children are searched too, so a loader on a hidden part of the card also gets its
    // panel.
    slot->GetComponentsInChildren(loaders, /*includeInactive=*/true);
    for (SelectGamePanelSceneLoader* loader : loaders) loader->panel = this;
    return slot.Get();
}

void SelectGamePanel::SetSceneItemParent(int sceneIndex, GameObject& parent) {
    GameObject* card = GetSceneItem(sceneIndex);
    if (!card) return;
    card->SetParent(&parent, false);
    Transform& t = card->transform();
    t.localPosition = Vec3::zero();
    // Flat cards: no depth.
    t.localScale = {1, 1, 0};
    t.localRotation = Quat::identity();
}

// Takes the last child each time until the count reaches zero, since every detach shortens the
// list being walked.
void SelectGamePanel::DetachCards(GameObject* container) {
    if (!container) return;
    while (container->childCount() > 0) container->GetChild(container->childCount() - 1).SetParent(nullptr, false);
}

void SelectGamePanel::Flip(int step, const char* trigger) {
    const int count = int(sceneItemTemplates.size());
    if (count == 0) return;
    const int old = currentItemIndex;
    // The remainder of a negative number is negative in C++, hence the added count: with 3 cards,
    // stepping back from 0 gives (-1 + 3) % 3 = 2, and stepping on from 2 gives 0.
    currentItemIndex = ((old + step) % count + count) % count;
    GameObject* left = leftContainer.Get();
    GameObject* right = rightContainer.Get();
    if (!left || !right) {
        Log::Error(Describe() + ": the card containers are not set");
        return;
    }
    DetachCards(left);
    DetachCards(right);
    // The card left behind goes where it slides out from; the new one where it slides in.
    SetSceneItemParent(old, step > 0 ? *left : *right);
    // Placed second on purpose: with a single template both calls move the same card, and it must
    // end on the side that slides in.
    SetSceneItemParent(currentItemIndex, step > 0 ? *right : *left);
    if (Animator* a = anim.Get()) a->SetTrigger(trigger);
    if (HomeController* home = homeController.Get()) home->PlayClickSound();
}

void SelectGamePanel::NextScene() { Flip(1, NEXT_TRIGGER); }
void SelectGamePanel::PrevScene() { Flip(-1, PREV_TRIGGER); }

void SelectGamePanel::OnSwipe(const SwipeGesture& gesture) {
    if (gesture.direction == SwipeDirection::Left)
        NextScene();
    else if (gesture.direction == SwipeDirection::Right)
        PrevScene();
}

void SelectGamePanel::OnClickHome() {
    if (HomeController* home = homeController.Get()) home->ShowHomePanel();
}

// Grows the button to 3, shrinks it to 1.5, and runs the callback after both halves, about one
// second in all. Without a button the callback is not run, which also ends a chain of pulses.
void SelectGamePanel::ScaleNextButtonAnimOnce(std::function<void()> callback) {
    Button* button = nextButton.Get();
    if (!button) return;
    Transform& t = button->transform();
    TweenScale(t, Vec3::one() * PULSE_SCALE, PULSE_HALF_SECONDS).OnComplete([&t, callback = std::move(callback)] {
        TweenScale(t, Vec3::one() * REST_SCALE, PULSE_HALF_SECONDS).OnComplete([callback] {
            if (callback) callback();
        });
    });
}

// Each pulse starts the next from its callback, so they run one after another: 4, 3, 2, 1, then 0
// stops.
void SelectGamePanel::PulseFrom(int pulsesLeft) {
    if (pulsesLeft <= 0) return;
    ScaleNextButtonAnimOnce([this, pulsesLeft] { PulseFrom(pulsesLeft - 1); });
}

void SelectGamePanel::ScaleNextButtonAnimFourTimes() { PulseFrom(PULSES); }

}  // namespace prism
