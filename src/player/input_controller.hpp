#pragma once
// Turns keys, swipes and taps into at most one lane-change request and one
// jump request per physics step, and hands them to the scene's player. The
// keys A, D and Space (and their aliases: the arrows and W) work in every
// control type; the stored control type
// decides which touch gesture, if any, is listened to.
#include <cstdint>

#include "app/game_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PlayerBase;
class SwipeRecognizer;
class TapRecognizer;
struct SwipeGesture;
struct TapGesture;

class InputController : public Component {
public:
    struct InputData {
        // -1 one lane left, 1 one lane right, 0 none (the player also reads 2 as a jump).
        int32_t swipe = 0;
        // 1 jump, 0 none.
        int32_t click = 0;
        bool operator==(const InputData&) const = default;
    };

    // Shortest time in seconds between two accepted keyboard actions.
    float timeBetweenActions = 0.1f;
    // Fraction of the screen height above which a tap means jump (tap-area control).
    float tapOfClickArea = 0.5f;

    // The pending requests; both are cleared.
    InputData GetLastInputData();
    void OnSwipe(const SwipeGesture& gesture);
    void OnTap(const TapGesture& gesture);
    void OnPlayerReady(GameController& sender, PlayerBase* player);
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState currentState);
    // Drops the pending requests and deactivates this object for the rest of the run.
    void GameOver();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void DetectStandaloneInput();
    void ClearRequests();

    int32_t swipe = 0;
    int32_t click = 0;
    float standaloneInputTimer = 0;
    Ref<GameController> gameController;
    Ref<SwipeRecognizer> swipeRecognizer;
    Ref<TapRecognizer> tapRecognizer;
};

}  // namespace prism
