/*
 * Drains SDL's event queue once per Poll and passes each event to the sink in the game's terms.
 * Handle offers an event to the gamepads first, then deals with window, key, text, mouse and
 * finger events itself. Positions are converted to drawable pixels counted from the bottom left,
 * and SDL's finger ids become small slot numbers. Focus and minimise changes bypass the sink and
 * go directly to the current engine, during the poll.
 */
#include "platform/input/sdl/sdl_input_backend.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/log.hpp"
#include "platform/input/sdl/sdl_gamepads.hpp"
#include "platform/input/sdl/sdl_key_map.hpp"

namespace prism {
namespace {

// SDL's buttons 1 left, 2 middle, 3 right; the game's 0 left, 1 right, 2 middle.
int ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Handle drops the event on -1, so extra side buttons are ignored.
        default: return -1;
    }
}

}  // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window_(window) {
    // Touches arrive as fingers; SDL's imitation mouse would make each one two pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse imitation is off as well, so a mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL events could not start: ") + SDL_GetError());
    // Missing controllers are not fatal: gamepads_ stays null, and Handle tests for that.
    try {
        gamepads_ = std::make_unique<SdlGamepads>();
    } catch (const std::runtime_error& e) {
        Log::Warning(std::string(e.what()) + "; playing without them");
    }
}

SdlInputBackend::~SdlInputBackend() {
    // Destroyed by hand because members outlive the destructor's body, and the pads must close
    // before SDL's event subsystem is released.
    gamepads_.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputBackend::Poll(InputSink& sink) {
    // The first poll reports the size ahead of any event, since no resize event need arrive at
    // startup.
    if (!sizeReported_) ReportScreenSize(sink);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++eventCount_;
        Handle(event, sink);
    }
}

void SdlInputBackend::WaitForEvent(double seconds) const {
    // Rounds down to whole milliseconds: 0.0166 waits 16, and anything under 0.001 returns at
    // once.
    const int ms = int(seconds * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

Vec2 SdlInputBackend::DrawableSize() const {
    if (!window_) return {float(Screen::width()), float(Screen::height())};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlInputBackend::ReportScreenSize(InputSink& sink) {
    // Set even if the size turns out to be zero and is not reported; a later size change reports
    // it then.
    sizeReported_ = true;
    const Vec2 size = DrawableSize();
    if (size.x > 0 && size.y > 0) sink.ScreenSize(int(size.x), int(size.y));
}

Vec2 SdlInputBackend::FromWindowPoint(int x, int y) const {
    // Window points and drawable pixels differ on high-density displays. With an 800x600 window
    // and a 1600x1200 drawable the scale is 2, so the point (100, 50) becomes (200, 1100).
    const Vec2 drawable = DrawableSize();
    Vec2 scale{1, 1};
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A window without area keeps the scale at 1 and avoids dividing by zero.
        if (w > 0 && h > 0) scale = {drawable.x / float(w), drawable.y / float(h)};
    }
    return {float(x) * scale.x, drawable.y - float(y) * scale.y};
}

Vec2 SdlInputBackend::FromTouch(float x, float y) const {
    const Vec2 drawable = DrawableSize();
    // SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) on a
    // 1600x1200 drawable becomes (400, 900).
    return {x * drawable.x, (1 - y) * drawable.y};
}

// Returns the slot that serves as the game's finger id, or -1. A finger is known by device and SDL
// id together, since two devices may use the same id. Only a claim takes a free slot, the lowest
// one, so ids stay within 0..MAX_FINGERS-1 and are reused after a lift.
int SdlInputBackend::FingerSlot(int64_t device, int64_t sdlId, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].device == device && fingers_[i].sdlId == sdlId) return int(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].down) {
            fingers_[i] = {device, sdlId, true};
            return int(i);
        }
    return -1;  // more fingers than the game follows
}

void SdlInputBackend::SetBackground(bool focused, bool minimised) {
    // Compares the combined state before and after, so losing focus and then being minimised
    // pauses once, and being restored without focus does not resume.
    const bool before = inBackground();
    focused_ = focused;
    minimised_ = minimised;
    if (inBackground() != before && Engine::HasCurrent()) Engine::Current().SendApplicationPause(inBackground());
}

void SdlInputBackend::HandleWindow(const SDL_Event& event, InputSink& sink) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ReportScreenSize(sink);
            break;
        // Each event changes one of the two flags and passes the other through unchanged.
        case SDL_WINDOWEVENT_FOCUS_LOST: SetBackground(false, minimised_); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetBackground(true, minimised_); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetBackground(focused_, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetBackground(focused_, false); break;
        default: break;
    }
}

void SdlInputBackend::Handle(const SDL_Event& event, InputSink& sink) {
    if (gamepads_ && gamepads_->Handle(event, sink)) return;
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT: HandleWindow(event, sink); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise reach the sink as fresh presses of a key already held.
            if (event.key.repeat) break;
            const auto key = KeyCodeFromSdl(event.key.keysym.sym);
            if (!key) break;
            if (event.type == SDL_KEYDOWN) sink.KeyDown(*key);
            else sink.KeyUp(*key);
            break;
        }
        case SDL_TEXTINPUT:
            if (onTextInput) onTextInput(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            sink.MouseMove(FromWindowPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ButtonFromSdl(event.button.button);
            if (button < 0) break;
            const Vec2 at = FromWindowPoint(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) sink.MouseButtonDown(button, at);
            else sink.MouseButtonUp(button, at);
            break;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerSlot(event.tfinger.touchId, event.tfinger.fingerId, true);
            if (id >= 0) sink.TouchDown(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            // Motion does not claim a slot, so a finger that found none when it went down stays
            // ignored until it is lifted.
            const int id = FingerSlot(event.tfinger.touchId, event.tfinger.fingerId, false);
            if (id >= 0) sink.TouchMove(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerSlot(event.tfinger.touchId, event.tfinger.fingerId, false);
            if (id < 0) break;
            // Frees the slot for the next finger; the id in hand is still the one the sink knows
            // this touch by.
            fingers_[std::size_t(id)].down = false;
            sink.TouchUp(id, FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        }
        default: break;
    }
}

}  // namespace prism
