#pragma once
// A context drawing into an SDL2 window (resizable, high-DPI aware), with
// vsync where the driver allows it. Presenting swaps the window's buffers.
//
// The window fits the display it opens on: a size larger than the display's
// usable area shrinks to it (keeping its shape) and the window is centred in
// that area, so with no window manager to move it nothing lies off screen.
#include <string>

#include "platform/render/gl/gl_context.hpp"

struct SDL_Window;

namespace prism {

class SdlWindowContext final : public GlContext {
public:
    // Throws GlContextError (no video driver, no GL 3.3 core / ES 3.0 context).
    SdlWindowContext(const std::string& title, int width, int height, GlApi api);

    // `width` x `height` shrunk, keeping its shape, to fit within `area`.
    static void FitSize(int& width, int& height, int areaWidth, int areaHeight);
    ~SdlWindowContext() override;

    void MakeCurrent() override;
    int width() const override;
    int height() const override;
    void Resize(int width, int height) override;
    bool hasWindow() const override { return true; }
    void SwapBuffers() override;

    // Full screen at the desktop's resolution, or back to the window as it
    // was; a refusal is logged and leaves the window as it was. On X11 it is
    // a borderless window over the whole display, which needs no window
    // manager.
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
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    void Release();
    // The display's usable area (the whole display where SDL cannot tell).
    Placement DisplayArea() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    Placement windowed_;
    bool borderlessFullscreen_ = false;
};

}  // namespace prism
