#pragma once
// Input from SDL2's event queue: keys (without auto-repeat), the mouse as
// the pointer, touch screens through SDL's finger events (SDL's own mouse
// imitation of touches is turned off, so a finger is one pointer), and the
// window: its drawable size is the screen size, positions are scaled from
// window points to drawable pixels and flipped to count from the bottom.
//
// The window losing the focus or being minimised sends the application to
// the background (Engine::SendApplicationPause(true)); getting the focus
// back, restored, brings it to the foreground again (false), once each way.
// Closing the window asks the program to quit; typed text goes to
// `onTextInput` for the focused text field. Game controllers report as keys
// (see SdlGamepads); a machine whose SDL cannot open them plays without.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/input/input_backend.hpp"

struct SDL_Window;
union SDL_Event;

namespace prism {

class SdlGamepads;

class SdlInputBackend final : public InputBackend {
public:
    static constexpr int MAX_FINGERS = 10;

    // `window` null: positions are taken as pixels of a screen of Screen's
    // size. Throws std::runtime_error when SDL's event queue cannot start.
    explicit SdlInputBackend(SDL_Window* window = nullptr);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void Poll(InputSink& sink) override;

    bool quitRequested() const { return quitRequested_; }
    // Events taken from SDL's queue so far: a change means the player did something.
    uint64_t eventCount() const { return eventCount_; }
    // Sleeps until an event arrives or `seconds` pass, leaving the event queued.
    void WaitForEvent(double seconds) const;
    bool inBackground() const { return !focused_ || minimised_; }
    std::function<void(std::string_view utf8)> onTextInput;

private:
    struct Finger {
        int64_t device = 0, sdlId = 0;
        bool down = false;
    };
    void Handle(const SDL_Event& event, InputSink& sink);
    void HandleWindow(const SDL_Event& event, InputSink& sink);
    void ReportScreenSize(InputSink& sink);
    void SetBackground(bool focused, bool minimised);
    Vec2 FromWindowPoint(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    int FingerSlot(int64_t device, int64_t sdlId, bool claim);
    Vec2 DrawableSize() const;

    SDL_Window* window_;
    std::unique_ptr<SdlGamepads> gamepads_;
    std::array<Finger, MAX_FINGERS> fingers_{};
    bool sizeReported_ = false;
    bool quitRequested_ = false;
    uint64_t eventCount_ = 0;
    bool focused_ = true;
    bool minimised_ = false;
};

}  // namespace prism
