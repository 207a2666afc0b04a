/*
 * Collects the page's keyboard, mouse and touch events and replays them to an InputSink. The html5
 * callbacks receive the backend as their user pointer and only queue events, with positions still
 * in CSS pixels; Poll refreshes the canvas sizes, then converts and delivers the queue in order.
 * Touches are mapped to small finger slots, claimed at touch start and released at end or cancel.
 * Visibility changes bypass the queue and reach the engine directly.
 */
#include "platform/input/web/web_input_backend.hpp"

#include <emscripten/html5.h>

#include <cstring>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/input/web/dom_key_map.hpp"

namespace prism {
namespace {

using Kind = WebInputBackend::Event::Kind;

// The keys whose browser meaning (scrolling, leaving the page's focus) would
// fight the game's.
bool GameOwnsKey(KeyCode key) {
    switch (key) {
        case KeyCode::Space: case KeyCode::LeftArrow: case KeyCode::RightArrow: case KeyCode::UpArrow:
        case KeyCode::DownArrow: case KeyCode::Tab: case KeyCode::Backspace: return true;
        default: return false;
    }
}

// A key's text when it types one character: "a", "é"; named keys ("Enter") type none.
bool TypedCharacter(const EmscriptenKeyboardEvent& e, char (&out)[8]) {
    // With a modifier held the key is a shortcut, not typing.
    if (e.ctrlKey || e.metaKey || e.altKey) return false;
    const std::size_t length = std::strlen(e.key);
    if (length == 0 || length > 4) return false;
    const auto lead = static_cast<unsigned char>(e.key[0]);
    // The first byte of a UTF-8 character tells its length. "é" starts with 0xC3, so 2 bytes are
    // expected and 2 are there; "Tab" starts with an ASCII byte, so 1 is expected but 3 are there,
    // and it is refused.
    const std::size_t expected = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected != length || (length == 1 && lead < 0x20)) return false;
    // Copies the terminator too: at most 5 bytes into the 8.
    std::memcpy(out, e.key, length + 1);
    return true;
}

// Returning EM_TRUE suppresses the browser's default action for the event, EM_FALSE leaves it in
// place.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& self = *static_cast<WebInputBackend*>(user);
    const auto key = KeyCodeFromDom(e->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        WebInputBackend::Event text{Kind::Text, 0, {}, false, {}};
        // Queued before the key lookup returns, so characters on keys without a KeyCode still
        // type. Auto-repeat is not filtered here: holding "a" queues its text again but not its
        // KeyDown.
        if (TypedCharacter(*e, text.text)) self.Push(text);
    }
    if (!key) return EM_FALSE;
    if (!e->repeat) self.Push({type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, int(*key), {}, false, {}});
    // Also reached for repeats, so a held arrow key does not start scrolling the page.
    return GameOwnsKey(*key) ? EM_TRUE : EM_FALSE;
}

// The DOM counts the middle button as 1 and the right as 2; the game has them the other way round.
// Other buttons give -1 and are ignored.
int ButtonFromDom(unsigned short button) {
    switch (button) {
        case 0: return 0;  // main
        case 2: return 1;  // secondary
        case 1: return 2;  // auxiliary (middle)
        default: return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& self = *static_cast<WebInputBackend*>(user);
    const Vec2 at{float(e->targetX), float(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // The code stays 0 because Deliver does not use it for mouse moves.
        self.Push({Kind::PointerMove, 0, at, false, {}});
        return EM_FALSE;
    }
    const int button = ButtonFromDom(e->button);
    if (button < 0) return EM_FALSE;
    self.Push({type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::PointerDown : Kind::PointerUp, button, at, false, {}});
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& self = *static_cast<WebInputBackend*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event; queueing those would
        // repeat their moves or lift them too early.
        if (!t.isChanged) continue;
        const Vec2 at{float(t.targetX), float(t.targetY)};
        const bool starts = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        // Only a touch start may claim a slot. A finger that found none at its start therefore
        // gets -1 for its later moves and its end as well.
        const int slot = self.FingerSlot(t.identifier, starts);
        if (slot < 0) continue;  // more fingers than the game follows
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: self.Push({Kind::PointerDown, slot, at, true, {}}); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: self.Push({Kind::PointerMove, slot, at, true, {}}); break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                self.Push({Kind::PointerUp, slot, at, true, {}});
                // The slot is free at once, although its PointerUp is still queued. A new finger
                // may take it before the next Poll, and the queue order still puts the old
                // finger's lift before the new one's press.
                self.ReleaseFinger(slot);
                break;
            default:
                self.Push({Kind::TouchCancel, slot, at, true, {}});
                self.ReleaseFinger(slot);
                break;
        }
    }
    // The page must not scroll, zoom or imitate a mouse click from the game's touches.
    return EM_TRUE;
}

// At once rather than at the next Poll: a hidden tab gets no more frames.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebInputBackend*>(user)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

// A deferred registration counts as accepted; other results than success throw.
void Require(EMSCRIPTEN_RESULT result, const char* what) {
    if (result != EMSCRIPTEN_RESULT_SUCCESS && result != EMSCRIPTEN_RESULT_DEFERRED)
        throw std::runtime_error(std::string("the page refused the ") + what + " handler (" + std::to_string(result) + ")");
}

}  // namespace

// The browser keeps `this` for the callbacks, so the object must stay at its address while they
// are registered.
WebInputBackend::WebInputBackend(std::string canvas) : canvas_(std::move(canvas)) {
    queue_.reserve(256);
    delivering_.reserve(256);
    const char* c = canvas_.c_str();
    Require(emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey), "keydown");
    Require(emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey), "keyup");
    Require(emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse), "mousedown");
    Require(emscripten_set_mousemove_callback(c, this, EM_TRUE, OnMouse), "mousemove");
    Require(emscripten_set_mouseup_callback(c, this, EM_TRUE, OnMouse), "mouseup");
    Require(emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch), "touchstart");
    Require(emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch), "touchmove");
    Require(emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch), "touchend");
    Require(emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch), "touchcancel");
    Require(emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility), "visibilitychange");
}

// Drops the handlers registered through the html5 API, so that none is called with a destroyed
// backend.
WebInputBackend::~WebInputBackend() {
    emscripten_html5_remove_all_event_listeners();
}

// Looks for the finger's existing slot first, so one touch never holds two. With `claim`, an
// unknown touch takes the lowest free slot; -1 means not found, or all slots taken. Browser touch
// ids can be large, while slots stay within 0 to MAX_FINGERS - 1.
int WebInputBackend::FingerSlot(long touchId, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].id == touchId) return int(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].down) {
            fingers_[i] = {touchId, true};
            return int(i);
        }
    return -1;
}

// A canvas of 800 x 600 CSS pixels with a 1600 x 1200 buffer scales by 2, so (100, 50) from the
// top left becomes (200, 1100) from the bottom left. While a CSS size is unknown the scale is 1.
Vec2 WebInputBackend::ToScreen(Vec2 css) const {
    const float sx = cssWidth_ > 0 ? float(width_ / cssWidth_) : 1.0f;
    const float sy = cssHeight_ > 0 ? float(height_ / cssHeight_) : 1.0f;
    return {css.x * sx, float(height_) - css.y * sy};
}

void WebInputBackend::Poll(InputSink& sink) {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
    // Read on every Poll, not just when the buffer changes, since page layout can resize the
    // canvas on its own. It must come before delivery, because ToScreen uses these sizes.
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth_, &cssHeight_);
    // An empty or unreadable size keeps the last good one and is not reported.
    if (w > 0 && h > 0 && (w != width_ || h != height_)) {
        width_ = w;
        height_ = h;
        sink.ScreenSize(w, h);
    }
    // A handler may run during delivery (a callback that waits on the
    // browser does not, but stay safe): take the queue first.
    delivering_.clear();
    // The two vectors trade buffers, so their capacity is reused from frame to frame. Events
    // pushed during delivery land in queue_ and wait for the next Poll, leaving the loop's vector
    // untouched.
    delivering_.swap(queue_);
    for (const Event& event : delivering_) Deliver(event, sink);
    delivering_.clear();
}

void WebInputBackend::Deliver(const Event& event, InputSink& sink) {
    const Vec2 at = ToScreen(event.at);
    switch (event.kind) {
        case Kind::KeyDown: sink.KeyDown(KeyCode(event.code)); break;
        case Kind::KeyUp: sink.KeyUp(KeyCode(event.code)); break;
        case Kind::Text:
            // Text goes to this callback rather than the sink, and is dropped if none is set. The
            // view points into the queued event, so a receiver must copy it to keep it.
            if (onTextInput) onTextInput(event.text);
            break;
        case Kind::PointerDown:
            if (event.touch) sink.TouchDown(event.code, at);
            else sink.MouseButtonDown(event.code, at);
            break;
        case Kind::PointerMove:
            if (event.touch) sink.TouchMove(event.code, at);
            else sink.MouseMove(at);
            break;
        case Kind::PointerUp:
            if (event.touch) sink.TouchUp(event.code, at);
            else sink.MouseButtonUp(event.code, at);
            break;
        case Kind::TouchCancel: sink.TouchCancel(event.code); break;
    }
}

void WebInputBackend::SetHidden(bool hidden) {
    // Repeated notices of the same state stop here, so each change is sent once.
    if (hidden == hidden_) return;
    // Stored before the engine is told, so inBackground() already gives the new state to code that
    // runs in response. Without a current engine the state is only stored.
    hidden_ = hidden;
    if (Engine::HasCurrent()) Engine::Current().SendApplicationPause(hidden);
}

}  // namespace prism
