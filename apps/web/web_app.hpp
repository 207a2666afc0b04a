#pragma once
// The browser edition: the game on the page's canvas drawn with WebGL2,
// sound through Web Audio, keys, mouse and touches from the page, the store
// in localStorage and the network through fetch. The browser calls Frame
// once per display refresh (requestAnimationFrame); the engine's fixed
// physics steps are decoupled from it by its own accumulator. The canvas's
// drawing buffer follows the page's size (times the device's pixel ratio),
// and that is the screen size.
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas_draw_source.hpp"
#include "web_options.hpp"

namespace prism {

class GlRenderer;
class WebInputBackend;

class WebApp {
public:
    static constexpr const char* CANVAS = "#canvas";

    // Opens the store, the canvas's context and sound, and loads the entry
    // scene. Throws GlContextError when the browser has no WebGL2.
    explicit WebApp(WebOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // One frame at the browser's time `nowMs` (milliseconds).
    void Frame(double nowMs);

private:
    void FitCanvasToPage();

    WebOptions options_;
    Engine engine_;
    GlRenderer* renderer_ = nullptr;
    WebInputBackend* input_ = nullptr;
    CanvasDrawSource canvas_;
    double lastMs_ = -1;
};

}  // namespace prism
