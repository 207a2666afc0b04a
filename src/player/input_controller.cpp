#include "player/input_controller.hpp"

#include <string>

#include "app/game_constants.hpp"
#include "app/player_setting.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/swipe_recognizer.hpp"
#include "platform/input/tap_recognizer.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/run_recorder.hpp"

namespace prism {
namespace {

// A tap on a button (the pause button, say) belongs to the button: it must
// not also move or jump the player. The tap is recognised when the finger
// lifts, after the button has acted and perhaps hidden itself, so what
// counts is where the stroke went down.
bool BelongsToAButton(const TapGesture& gesture) {
    UIEventSystem& ui = UIEventSystem::Current();
    if (ui.StrokeBeganOnControl(gesture.fingerId)) return true;
    Graphic* hit = ui.Raycast(gesture.position);
    if (!hit) return false;
    Selectable* selectable = hit->gameObject().GetComponentInParent<Selectable>();
    return selectable && selectable->IsInteractable();
}

// The recogniser this object carries for the chosen control type, enabled.
template <class Recognizer>
Recognizer& EnableRecognizer(GameObject& owner, const char* what) {
    auto* recognizer = owner.GetComponent<Recognizer>();
    if (!recognizer) throw NullReferenceError(std::string("InputController needs a ") + what + " on its object");
    recognizer->SetEnabled(true);
    return *recognizer;
}

constexpr KeyCode JUMP_KEYS[] = {KeyCode::Space, KeyCode::W, KeyCode::UpArrow};
constexpr KeyCode LEFT_KEYS[] = {KeyCode::A, KeyCode::LeftArrow};
constexpr KeyCode RIGHT_KEYS[] = {KeyCode::D, KeyCode::RightArrow};

template <std::size_t N>
bool AnyKeyDown(const KeyCode (&keys)[N]) {
    for (KeyCode key : keys)
        if (Input::GetKeyDown(key)) return true;
    return false;
}

}  // namespace

InputController::InputData InputController::GetLastInputData() {
    InputData data{swipe, click};
    ClearRequests();
    return data;
}

void InputController::ClearRequests() {
    swipe = 0;
    click = 0;
}

void InputController::OnSwipe(const SwipeGesture& gesture) {
    switch (gesture.direction) {
        case SwipeDirection::Left: swipe = -1; break;
        case SwipeDirection::Right: swipe = 1; break;
        case SwipeDirection::Up:
        case SwipeDirection::Down: click = 1; break;
        default: break;  // diagonals mean nothing
    }
}

void InputController::OnTap(const TapGesture& gesture) {
    if (BelongsToAButton(gesture)) return;
    if (gesture.position.y > float(Screen::height()) * tapOfClickArea) {
        click = 1;
        return;
    }
    swipe = gesture.position.x > float(Screen::width()) * 0.5f ? 1 : -1;
}

void InputController::OnPlayerReady(GameController& sender, PlayerBase* player) {
    // Whatever was asked while the player was falling onto the road is dropped.
    ClearRequests();
}

void InputController::OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                                         GameController::GameState currentState) {
    if (currentState == GameController::GameState::Over) GameOver();
}

void InputController::GameOver() {
    ClearRequests();
    gameObject().SetActive(false);
}

void InputController::Start() {
    GameController* gc = GameController::Instance();
    if (!gc) throw NullReferenceError("InputController needs the scene's GameController");
    gc->onPlayerReady.Add(this, &InputController::OnPlayerReady);
    gc->onGameStateChanged.Add(this, &InputController::OnGameStateChanged);
    gameController = gc;
    ClearRequests();
    switch (PlayerSetting::PlayerControllerType()) {
        case GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE: {
            auto& recognizer = EnableRecognizer<SwipeRecognizer>(gameObject(), "SwipeRecognizer");
            recognizer.onSwipe.Add(this, &InputController::OnSwipe);
            swipeRecognizer = &recognizer;
            break;
        }
        case GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA: {
            auto& recognizer = EnableRecognizer<TapRecognizer>(gameObject(), "TapRecognizer");
            recognizer.onTap.Add(this, &InputController::OnTap);
            tapRecognizer = &recognizer;
            break;
        }
        default: break;  // keyboard only
    }
}

void InputController::Update() { DetectStandaloneInput(); }

void InputController::DetectStandaloneInput() {
    standaloneInputTimer += Time::deltaTime();
    if (standaloneInputTimer < timeBetweenActions) return;
    // Checked in this order, each overwriting both requests: right wins over
    // left, left over jump. The arrows and W are where a keyboard player's
    // hand goes first; a gamepad's backend reports its stick, d-pad and jump
    // button as these keys too.
    if (AnyKeyDown(JUMP_KEYS)) {
        swipe = 0;
        click = 1;
    }
    if (AnyKeyDown(LEFT_KEYS)) {
        swipe = -1;
        click = 0;
    }
    if (AnyKeyDown(RIGHT_KEYS)) {
        swipe = 1;
        click = 0;
    }
    if (swipe != 0 || click != 0) standaloneInputTimer = 0;
}

void InputController::FixedUpdate() {
    PlayerController* player = GameControllerExtension::GetPlayerController(GameController::Instance());
    if (!player) throw NullReferenceError("InputController: the game controller has no player");
    InputData data = GetLastInputData();
    // The run's recorder keeps the request, or, playing a replay, puts the recorded one in its place.
    if (RunRecorder* recorder = RunRecorder::Instance()) data = recorder->Step(data);
    player->SetInputData(data);
}

void InputController::OnDestroy() {
    if (auto* gc = gameController.Get()) {
        gc->onPlayerReady.Remove(this, &InputController::OnPlayerReady);
        gc->onGameStateChanged.Remove(this, &InputController::OnGameStateChanged);
    }
    if (auto* recognizer = swipeRecognizer.Get()) recognizer->onSwipe.Remove(this, &InputController::OnSwipe);
    if (auto* recognizer = tapRecognizer.Get()) recognizer->onTap.Remove(this, &InputController::OnTap);
}

}  // namespace prism
