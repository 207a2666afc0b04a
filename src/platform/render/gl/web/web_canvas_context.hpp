#pragma once
// A WebGL2 context on the page's canvas. Its drawable is the canvas's drawing
// buffer, which Resize sets (the page's own size, scaled by the device's pixel
// ratio, is the usual choice). The browser presents the canvas when control
// returns to it after a frame, so SwapBuffers has nothing to do.
#include <string>

#include "platform/render/gl/gl_context.hpp"

namespace prism {

class WebCanvasContext final : public GlContext {
public:
    // `canvas` is the canvas's CSS selector ("#canvas"). Throws
    // GlContextError when the browser gives no WebGL2 context.
    explicit WebCanvasContext(std::string canvas);
    ~WebCanvasContext() override;

    void MakeCurrent() override;
    int width() const override;
    int height() const override;
    void Resize(int width, int height) override;
    bool hasWindow() const override { return true; }
    void SwapBuffers() override {}

private:
    std::string canvas_;
    int context_ = 0;
};

}  // namespace prism
