/*
 * Opens an SDL window with a GL context and handles its size, buffer swaps and full screen. The
 * constructor fits and centres the window, then tries the allowed GL flavours until one yields a
 * context; Release undoes whatever was set up, after a failure or at destruction. Full screen
 * takes one of two routes depending on the video driver, and isFullscreen covers both.
 */
#include "platform/render/gl/sdl_window_context.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.hpp"

namespace prism {

SdlWindowContext::SdlWindowContext(const std::string& title, int width, int height, GlApi api) {
    if (width <= 0 || height <= 0)
        throw GlContextError("window size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not positive");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw GlContextError(std::string("SDL video could not start: ") + SDL_GetError());
    videoStarted_ = true;
    const Placement area = DisplayArea();
    FitSize(width, height, area.width, area.height);
    const int x = area.x + (area.width - width) / 2, y = area.y + (area.height - height) / 2;
    std::vector<GlApi> attempts;
    // Naming one API leaves a single attempt; otherwise desktop GL is tried first and ES second.
    if (api != GlApi::Es) attempts.push_back(GlApi::DesktopCore);
    if (api != GlApi::DesktopCore) attempts.push_back(GlApi::Es);
    std::string failures;
    for (GlApi attempt : attempts) {
        const bool es = attempt == GlApi::Es;
        // SDL reads these attributes when it creates the window as well as the context, so each
        // attempt sets them afresh and opens its own window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The renderer draws into its own framebuffer and copies it here.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            failures += std::string(" window: ") + SDL_GetError() + ";";
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            failures += std::string(es ? " OpenGL ES 3.0: " : " OpenGL 3.3 core: ") + SDL_GetError() + ";";
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            continue;
        }
        es_ = es;
        break;
    }
    if (!context_) {
        // A constructor that throws gets no destructor call, so the cleanup has to happen here.
        Release();
        throw GlContextError("no windowed GL context:" + failures);
    }
    if (SDL_GL_SetSwapInterval(1) != 0)
        Log::Info(std::string("vsync is not available, frames are not paced by the display: ") + SDL_GetError());
}

SdlWindowContext::~SdlWindowContext() { Release(); }

// The smaller ratio decides, so both sides fit: 2000x1000 in an area of 1000x800 scales by 0.5 to
// 1000x500. Sizes that already fit, or an area that is unknown, change nothing, and no side drops
// below 1.
void SdlWindowContext::FitSize(int& width, int& height, int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || (width <= areaWidth && height <= areaHeight)) return;
    const double scale = std::min(double(areaWidth) / width, double(areaHeight) / height);
    width = std::max(1, int(width * scale));
    height = std::max(1, int(height * scale));
}

SdlWindowContext::Placement SdlWindowContext::DisplayArea() const {
    // The constructor asks before a window exists and gets display 0, as does a failed lookup,
    // which SDL reports as a negative index.
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
        if (SDL_GetDisplayBounds(display, &r) != 0) return {};
    }
    return {r.x, r.y, r.w, r.h};
}

// Works from any half-built state. The context goes before its window and the window before the
// video subsystem; clearing the fields makes a second call do nothing.
void SdlWindowContext::Release() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
}

void SdlWindowContext::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() == context_) return;
    if (SDL_GL_MakeCurrent(window_, context_) != 0)
        throw GlContextError(std::string("SDL: making the window's context current failed: ") + SDL_GetError());
}

// Counts pixels, not window units: at a display scale of 2, a window 800 units wide can report
// 1600.
int SdlWindowContext::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindowContext::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Takes window units, unlike width() and height(), which give pixels.
void SdlWindowContext::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void SdlWindowContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void SdlWindowContext::SetFullscreen(bool on) {
    // Also protects windowed_: a second request for full screen would otherwise save the
    // full-screen bounds as the ones to return to.
    if (on == isFullscreen()) return;
    if (videoDriver() != "x11") {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning(std::string(on ? "full screen refused: " : "leaving full screen refused: ") + SDL_GetError());
        return;
    }
    // On X11 SDL's full screen needs a window manager to honour it; without
    // one SDL draws for the display's size into a window that kept its own.
    // A borderless window over the whole display works with or without one.
    if (on) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(display, &r) != 0) {
            Log::Warning(std::string("full screen refused: ") + SDL_GetError());
            return;
        }
        // Saved before the border, position and size change, since leaving full screen restores
        // these values.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, r.x, r.y);
        SDL_SetWindowSize(window_, r.w, r.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    // SDL's window flags do not show this kind of full screen, so it is recorded here. A refusal
    // returns earlier and leaves the flag alone.
    borderlessFullscreen_ = on;
}

bool SdlWindowContext::isFullscreen() const {
    if (borderlessFullscreen_) return true;
    // The desktop flag consists of several bits, one shared with SDL's exclusive full screen, so
    // the whole mask is compared.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

int SdlWindowContext::refreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

std::string SdlWindowContext::videoDriver() const {
    // SDL returns null while no video driver is initialised, which a std::string cannot be built
    // from.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

}  // namespace prism
