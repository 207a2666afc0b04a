/*
 * Turns controller events into key presses and releases on the sink. Handle routes each event:
 * device events open or close one of a fixed set of pad slots, buttons map straight to keys, and
 * left-stick motion goes through MoveStick. Each slot remembers the arrow its stick holds, which
 * is what lets a later motion or an unplugging release the right key.
 */
#include "platform/input/sdl/sdl_gamepads.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"

namespace prism {
namespace {

// Zero would give the right arrow, so callers check for a held direction first.
KeyCode ArrowFor(int direction) { return direction < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow; }

}  // namespace

SdlGamepads::SdlGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("SDL game controllers could not start: ") + SDL_GetError());
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events too.
}

SdlGamepads::~SdlGamepads() {
    // Controllers have to be closed while the subsystem is still running.
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<KeyCode> SdlGamepads::KeyForButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
        default: return std::nullopt;
    }
}

int SdlGamepads::StickDirection(float value, int held) {
    // Multiplying by the held direction makes one test serve both sides. With left held (-1), -0.4
    // gives 0.4, above 0.3, so left stays; with nothing held, -0.4 falls through to 0. A jump from
    // right to -0.6 gives -0.6 here and goes directly to left.
    if (held != 0 && value * float(held) > STICK_RELEASE) return held;
    if (value >= STICK_PRESS) return 1;
    if (value <= -STICK_PRESS) return -1;
    return 0;
}

int SdlGamepads::openPads() const {
    int n = 0;
    for (const Pad& pad : pads_) n += pad.controller != nullptr;
    return n;
}

SdlGamepads::Pad* SdlGamepads::Find(int32_t instanceId) {
    for (Pad& pad : pads_)
        if (pad.controller && pad.instanceId == instanceId) return &pad;
    return nullptr;
}

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The added event carries a device index, while the later events carry an instance id, so the
    // id is looked up now and stored with the pad.
    const int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad announced twice keeps its first slot.
    if (Find(id)) return;
    for (Pad& pad : pads_) {
        if (pad.controller) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
            return;
        }
        pad = {controller, id, 0};
        return;
    }
    Log::Warning("more game controllers than " + std::to_string(MAX_PADS) + " are plugged in; the new one is ignored");
}

void SdlGamepads::Close(int32_t instanceId, InputSink& sink) {
    Pad* pad = Find(instanceId);
    if (!pad) return;
    // No further motion will come from this pad, so its stick's arrow would otherwise stay held.
    if (pad->stick != 0) sink.KeyUp(ArrowFor(pad->stick));
    SDL_GameControllerClose(pad->controller);
    *pad = Pad{};
}

void SdlGamepads::MoveStick(Pad& pad, float value, InputSink& sink) {
    const int now = StickDirection(value, pad.stick);
    if (now == pad.stick) return;
    // The old arrow goes up before the new one goes down, so a flip from left to right never has
    // this stick holding both.
    if (pad.stick != 0) sink.KeyUp(ArrowFor(pad.stick));
    if (now != 0) sink.KeyDown(ArrowFor(now));
    pad.stick = now;
}

bool SdlGamepads::Handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which, sink); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Events from pads that were not opened are still consumed, but press nothing.
            if (!Find(event.cbutton.which)) return true;
            const auto key = KeyForButton(event.cbutton.button);
            if (!key) return true;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) sink.KeyDown(*key);
            else sink.KeyUp(*key);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (pad && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                MoveStick(*pad, float(event.caxis.value) / 32767.0f, sink);
            return true;
        }
        default: return false;
    }
}

}  // namespace prism
