#pragma once
// A context drawing into an SDL2 window (resizable, high-DPI aware), with
// vsync where the driver allows it. Presenting swaps the window's buffers.
#include <string>

#include "platform/render/gl/gl_context.hpp"

struct SDL_Window;

namespace prism {

class SdlWindowContext final : public GlContext {
public:
    // Throws GlContextError (no video driver, no GL 3.3 core / ES 3.0 context).
    SdlWindowContext(const std::string& title, int width, int height, GlApi api);
    ~SdlWindowContext() override;

    void MakeCurrent() override;
    int width() const override;
    int height() const override;
    void Resize(int width, int height) override;
    bool hasWindow() const override { return true; }
    void SwapBuffers() override;

    // Full screen at the desktop's resolution, or back to the window; a
    // refusal is logged and leaves the window as it was.
    void SetFullscreen(bool on);
    bool isFullscreen() const;
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int refreshRate() const;
    // SDL's video driver: "x11", "wayland", … or "offscreen" and "dummy",
    // which have no display to show the window on.
    std::string videoDriver() const;

    // For the platform's window and input code (full screen, events).
    SDL_Window* window() const { return window_; }

private:
    void Release();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace prism
