/*
 * Turns events of the game controller, the player and its pickup component into texts, an animator
 * trigger and slider values. Start subscribes, sets up the bars and hides the object; the
 * player-ready event shows it and the Over state hides it again. Combos and pickups arrive as
 * events, while the distance is polled from the player in each LateUpdate. The sources subscribed
 * to are kept in Refs, which OnDestroy uses to take the handlers off again.
 */
#include "ui/game_play_hud_controller.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/game.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_pickup.hpp"

namespace prism {

// An untasked bar drops back to 0 here even in the middle of a run; the next pickup of its colour
// restores it, because that event carries the whole total and not an increment.
void GamePlayHUDController::SetCollectTask(const std::array<int, COLOR_COUNT>& newTasks) {
    tasks = newTasks;
    UpdateTaskSlider();
}

void GamePlayHUDController::SetDistance(float distance) {
    Text* text = distanceText.Get();
    if (!text) return;
    // Whole units only; adding 0 turns a truncated -0 into 0. Any float
    // (at most 39 digits and a sign, or "inf", "nan") fits, without allocating.
    char digits[64];
    auto result = std::to_chars(digits, digits + sizeof digits, std::trunc(double(distance)) + 0.0,
                                std::chars_format::fixed, 0);
    // to_chars writes no terminating zero, so the length has to come from the end pointer it
    // returns.
    text->SetText(std::string_view(digits, std::size_t(result.ptr - digits)));
}

// Text and trigger are independent: without an animator the words still change, and without a text
// the trigger is still set.
void GamePlayHUDController::ShowComboText(std::string_view text) {
    if (Text* t = comboText.Get()) t->SetText(text);
    if (Animator* anim = comboAnim.Get()) anim->SetTrigger(SHOW_COMBO_TRIGGER);
}

void GamePlayHUDController::SetCollected(int type, Coin&, int totalPickups) {
    // Tested while the index is still signed: a negative one cast to size_t would become a huge
    // index into the arrays below.
    if (type < 0 || type >= COLOR_COUNT) {
        Log::Error(Describe() + ": pickup of colour " + std::to_string(type) + " has no bar");
        return;
    }
    Slider* slider = collectedSliders[std::size_t(type)].Get();
    if (!slider) return;
    if (tasks[std::size_t(type)] == 0) {
        // Rounds up to whole steps, and to at least one so that the maximum is never 0. With a
        // step of 10, a total of 0 or 10 gives 10 (at 10 the bar is full), and 11 gives 20.
        const int steps = std::max(1, (totalPickups + UNTASKED_BAR_STEP - 1) / UNTASKED_BAR_STEP);
        slider->SetMaxValue(float(steps * UNTASKED_BAR_STEP));
    }
    // Set after the maximum, so that a total which has just passed a step, such as 11, meets the
    // range of 20 and not the old one of 10.
    slider->SetValue(float(totalPickups));
}

void GamePlayHUDController::UpdateTaskSlider() {
    for (std::size_t i = 0; i < COLOR_COUNT; ++i) {
        Slider* slider = collectedSliders[i].Get();
        if (!slider) continue;
        if (tasks[i] != 0) {
            slider->SetMaxValue(float(tasks[i]));
        } else {
            slider->SetMaxValue(float(UNTASKED_BAR_STEP));
            slider->SetValue(0);
        }
    }
}

void GamePlayHUDController::GameStart() { gameObject().SetActive(true); }

void GamePlayHUDController::GameOver() { gameObject().SetActive(false); }

// The animator lookup has to come before ReportMissingParts, which would otherwise report it as
// missing. Hiding comes last and reuses GameOver; the subscription made first is what brings the
// HUD back through OnPlayerReady.
void GamePlayHUDController::Start() {
    Subscribe();
    if (Text* text = comboText.Get()) comboAnim = text->gameObject().GetComponent<Animator>();
    ReportMissingParts();
    UpdateTaskSlider();
    GameOver();
}

void GamePlayHUDController::LateUpdate() {
    if (PlayerController* p = player.Get()) SetDistance(p->distance());
    // A banner frozen behind the pause screen would cover it.
    const Game* game = Game::Instance();
    // Set every frame, so the banner returns by itself once the pause ends. Without a Game it
    // counts as not paused and stays enabled.
    if (Text* t = comboText.Get()) t->SetEnabled(!(game && game->Paused()));
}

// Each Ref is filled only after the handlers were added to its object, so a Subscribe that
// returned early leaves the later ones empty and nothing is removed from them.
void GamePlayHUDController::OnDestroy() {
    if (GameController* gc = gameController.Get()) {
        gc->onPlayerReady.Remove(this, &GamePlayHUDController::OnPlayerReady);
        gc->onGameStateChanged.Remove(this, &GamePlayHUDController::OnGameStateChanged);
    }
    if (PlayerController* p = player.Get()) p->onComboFinished.Remove(this, &GamePlayHUDController::OnComboFinished);
    if (PlayerPickup* pickup = playerPickup.Get()) pickup->onPickup.Remove(this, &GamePlayHUDController::OnPickup);
}

void GamePlayHUDController::OnPlayerReady(GameController&, PlayerBase*) { GameStart(); }

void GamePlayHUDController::OnGameStateChanged(GameController&, GameController::GameState,
                                               GameController::GameState newState) {
    // Other state changes leave the visibility alone.
    if (newState == GameController::GameState::Over) GameOver();
}

void GamePlayHUDController::OnComboFinished(PlayerController&, int combo) {
    comboBuffer = COMBO_TEXT_PREFIX;
    comboBuffer += std::to_string(combo);
    ShowComboText(comboBuffer);
}

// The road index of the pickup serves directly as the colour index of the bar; SetCollected
// rejects one outside the range.
void GamePlayHUDController::OnPickup(PlayerPickup&, int roadIndex, Coin& coin, int totalPickups) {
    SetCollected(roadIndex, coin, totalPickups);
}

// Works from the game controller to the player to its pickup component and stops at the first one
// missing. What was subscribed up to there stays in use: a player without PlayerPickup still
// delivers combos and distance.
void GamePlayHUDController::Subscribe() {
    GameController* gc = GameController::Instance();
    if (!gc) {
        Log::Error(Describe() + ": there is no GameController; the HUD is never shown");
        return;
    }
    gc->onPlayerReady.Add(this, &GamePlayHUDController::OnPlayerReady);
    gc->onGameStateChanged.Add(this, &GamePlayHUDController::OnGameStateChanged);
    gameController = gc;

    PlayerController* pc = GameControllerExtension::GetPlayerController(gc);
    if (!pc) {
        Log::Error(Describe() + ": the game controller has no player; no combos, pickups or distance are shown");
        return;
    }
    pc->onComboFinished.Add(this, &GamePlayHUDController::OnComboFinished);
    player = pc;
    PlayerPickup* pickup = pc->gameObject().GetComponent<PlayerPickup>();
    if (!pickup) {
        Log::Error(Describe() + ": the player has no PlayerPickup; the bars stay empty");
        return;
    }
    pickup->onPickup.Add(this, &GamePlayHUDController::OnPickup);
    playerPickup = pickup;
}

void GamePlayHUDController::ReportMissingParts() {
    // The animator is looked up on comboText's object, so it is checked only when that text
    // exists; a missing text then gives one message instead of two.
    if (!comboText)
        Log::Error(Describe() + ": no comboText; combo banners are not shown");
    else if (!comboAnim)
        Log::Warning(Describe() + ": no Animator on " + comboText->gameObject().Path() + "; the banner does not animate");
    if (!distanceText) Log::Error(Describe() + ": no distanceText; the distance is not shown");
    for (std::size_t i = 0; i < COLOR_COUNT; ++i)
        if (!collectedSliders[i]) Log::Error(Describe() + ": no collected slider " + std::to_string(i));
}

}  // namespace prism
