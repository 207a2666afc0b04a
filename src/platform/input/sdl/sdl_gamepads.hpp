#pragma once
// Game controllers through SDL's game-controller layer, reported as the keys
// a keyboard player would press: the d-pad and the left stick steer (left
// and right arrows, the d-pad's up is the up arrow), the A face button jumps
// (Space), Start pauses and resumes (Escape), B goes back (Escape as well).
// Pads plugged in while the game runs are opened on arrival and closed when
// pulled; a key a pulled pad was holding is released.
//
// The stick presses an arrow when pushed past STICK_PRESS of its travel and
// releases it once back under STICK_RELEASE, so a stick resting near the
// threshold does not chatter.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/input/input_backend.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace prism {

class SdlGamepads {
public:
    static constexpr int MAX_PADS = 4;
    static constexpr float STICK_PRESS = 0.5f;
    static constexpr float STICK_RELEASE = 0.3f;

    // Throws std::runtime_error when SDL's game-controller subsystem cannot start.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when the event was a game controller's (handled or not).
    bool Handle(const SDL_Event& event, InputSink& sink);
    int openPads() const;

    // The key a game-controller button stands for, if any (SDL_GameControllerButton values).
    static std::optional<KeyCode> KeyForButton(int button);
    // The stick's arrow after a move to `value` (-1..1) with `held` held before: -1 left, 1 right, 0 none.
    static int StickDirection(float value, int held);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t instanceId = -1;
        int stick = 0;  // the arrow the left stick holds
    };
    Pad* Find(int32_t instanceId);
    void Open(int deviceIndex);
    void Close(int32_t instanceId, InputSink& sink);
    void MoveStick(Pad& pad, float value, InputSink& sink);

    std::array<Pad, MAX_PADS> pads_{};
};

}  // namespace prism
