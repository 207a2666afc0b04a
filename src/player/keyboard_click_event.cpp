/*
 * Each frame, checks for the release of one key and passes it to the button on the same object,
 * directly or through the UI event system.
 */
#include "player/keyboard_click_event.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism {

void KeyboardClickEvent::OnEnable() { enabledFrame = Time::frameCount(); }

void KeyboardClickEvent::Update() {
    if (!isListening || !Input::GetKeyUp(listeningKeycode) || Time::frameCount() == enabledFrame) return;
    Button* button = gameObject().GetComponent<Button>();
    // A button without onClick subscribers is skipped on both routes, even if interactable.
    if (!button || !gameObject().activeInHierarchy() || !button->interactable || !button->onClick.HasSubscribers())
        return;
    if (pressLikeATap)
        UIEventSystem::Current().PressButton(*button);
    else
        button->Press();
}

}  // namespace prism
