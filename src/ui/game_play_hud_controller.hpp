#pragma once
// The in-run heads-up display: the distance run, a banner whenever an air
// combo reaches the accepted length, and one bar per colour that fills as
// coins of that colour are picked — towards the level's target for that
// colour, or, when the colour has no target, towards the next multiple of
// UNTASKED_BAR_STEP, so every coin visibly adds to the bar.
//
// Hidden from its first frame until the player is ready, then shown while the
// run goes on (a pause hides only the combo banner), hidden for good at Over. Its parts
// are set per scene object; a missing part is reported once at its first
// frame and then left out, so a faulty layout never breaks the player's own
// step, from which the combo and pickup events come.
#include <array>
#include <string>
#include <string_view>

#include "app/game_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "player/player_controller.hpp"

namespace prism {

class Animator;
class Coin;
class PlayerPickup;
class Slider;
class Text;

class GamePlayHUDController : public Component {
public:
    static constexpr int COLOR_COUNT = 3;
    static constexpr const char* SHOW_COMBO_TRIGGER = "ShowCombo";
    // The banner is this followed by the combo count (not localised).
    static constexpr const char* COMBO_TEXT_PREFIX = "Combo x";
    // A bar without a target spans this many coins, then the next as many more.
    static constexpr int UNTASKED_BAR_STEP = 10;

    Ref<Text> comboText;
    Ref<Text> distanceText;
    // The animation controller on comboText's object, looked up at the first frame.
    Ref<Animator> comboAnim;
    // Per-colour collect target of the level; 0: no target for that colour.
    std::array<int, COLOR_COUNT> tasks{};
    // One bar per colour, same index as the player's pickups.
    std::array<Ref<Slider>, COLOR_COUNT> collectedSliders;

    // Replaces the targets and refreshes the bars.
    void SetCollectTask(const std::array<int, COLOR_COUNT>& newTasks);
    // Shows the distance truncated toward zero to a whole number.
    void SetDistance(float distance);
    // Shows `text` as the banner and sets the "ShowCombo" trigger.
    void ShowComboText(std::string_view text);
    // A pickup of colour `type`, whose per-colour total is now `totalPickups`.
    void SetCollected(int type, Coin& picked, int totalPickups);
    // A bar with a target gets the target as its maximum (value kept); one
    // without gets maximum UNTASKED_BAR_STEP and value 0.
    void UpdateTaskSlider();
    void GameStart();
    void GameOver();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnPlayerReady(GameController& sender, PlayerBase* readyPlayer);
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState newState);
    void OnComboFinished(PlayerController& sender, int combo);
    void OnPickup(PlayerPickup& sender, int roadIndex, Coin& coin, int totalPickups);
    void Subscribe();
    void ReportMissingParts();

    Ref<GameController> gameController;
    Ref<PlayerController> player;
    Ref<PlayerPickup> playerPickup;
    // The banner text, reused from one combo to the next.
    std::string comboBuffer;
};

}  // namespace prism
