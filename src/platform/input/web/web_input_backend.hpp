#pragma once
// Input from the page (emscripten html5 events): keys on the window (without
// auto-repeat; the keys the game uses do not scroll the page), the mouse and
// touches on the game's canvas (each finger one pointer, so swipes and taps
// work as on a phone), and the canvas's drawing-buffer size as the screen
// size. Positions are scaled from CSS pixels to drawing-buffer pixels and
// flipped to count from the bottom.
//
// The browser delivers events between frames; they are queued and handed to
// the input system in order at the next Poll. A tab being hidden sends the
// application to the background at once (Engine::SendApplicationPause(true)),
// being shown again brings it back, once each way.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_backend.hpp"

namespace prism {

class WebInputBackend final : public InputBackend {
public:
    static constexpr int MAX_FINGERS = 10;

    // `canvas` is the canvas's CSS selector ("#canvas"). Throws
    // std::runtime_error when the page refuses the event handlers.
    explicit WebInputBackend(std::string canvas);
    ~WebInputBackend() override;
    WebInputBackend(const WebInputBackend&) = delete;
    WebInputBackend& operator=(const WebInputBackend&) = delete;

    void Poll(InputSink& sink) override;

    bool inBackground() const { return hidden_; }
    std::function<void(std::string_view utf8)> onTextInput;

    // For the html5 callbacks.
    struct Event {
        enum class Kind : uint8_t { KeyDown, KeyUp, Text, PointerDown, PointerMove, PointerUp, TouchCancel };
        Kind kind;
        int code;      // KeyCode, button or finger slot
        Vec2 at;       // CSS pixels from the canvas's top-left corner
        bool touch;
        char text[8];  // one UTF-8 character for Text
    };
    void Push(const Event& event) { queue_.push_back(event); }
    int FingerSlot(long touchId, bool claim);
    void ReleaseFinger(int slot) { fingers_[std::size_t(slot)].down = false; }
    void SetHidden(bool hidden);

private:
    struct Finger {
        long id = 0;
        bool down = false;
    };
    Vec2 ToScreen(Vec2 css) const;
    void Deliver(const Event& event, InputSink& sink);

    std::string canvas_;
    std::vector<Event> queue_, delivering_;
    std::array<Finger, MAX_FINGERS> fingers_{};
    int width_ = 0, height_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0;
    bool hidden_ = false;
};

}  // namespace prism
