#pragma once
// A GL context and where its frames go: offscreen (EGL surfaceless on Mesa,
// no display needed) or an SDL2 window. Creation makes the context current.
#include <memory>
#include <stdexcept>
#include <string>

namespace prism {

enum class GlApi {
    Any,          // desktop GL 3.3 core, else OpenGL ES 3.0
    DesktopCore,  // OpenGL 3.3 core profile or later
    Es,           // OpenGL ES 3.0 or later
};

// Why a context could not be made (no EGL platform, no display, no driver).
class GlContextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlContext {
public:
    virtual ~GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Throw GlContextError naming the step that failed.
    static std::unique_ptr<GlContext> CreateOffscreen(int width, int height, GlApi api = GlApi::Any);
    static std::unique_ptr<GlContext> CreateWindowed(const std::string& title, int width, int height,
                                                     GlApi api = GlApi::Any);

    // Throws GlContextError when the context cannot be made current.
    virtual void MakeCurrent() = 0;
    // Drawable size in pixels (a window's can change as it is resized).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Resize(int width, int height) = 0;
    // True when frames are shown in a window: SwapBuffers presents the default framebuffer.
    virtual bool hasWindow() const = 0;
    virtual void SwapBuffers() = 0;

    bool isEs() const { return es_; }

protected:
    GlContext() = default;
    bool es_ = false;
};

}  // namespace prism
