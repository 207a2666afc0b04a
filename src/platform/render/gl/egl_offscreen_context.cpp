/*
 * Builds a surfaceless EGL context by fallback: the constructor gets Mesa's surfaceless display,
 * tries each API the caller allows until one yields a context, and gathers the reasons of the
 * failed attempts for the final exception. Release undoes the context, both when construction
 * fails late and in the destructor. With no surface to allocate, the size is just a pair of stored
 * numbers that Resize replaces.
 */
#include "platform/render/gl/egl_offscreen_context.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <vector>

namespace prism {
namespace {

// eglGetError returns the status of the thread's latest EGL call and resets it, so call this
// straight after the failing call. The code is padded to four hex digits, as in 0x3003 for
// EGL_BAD_ALLOC.
std::string EglError(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", unsigned(eglGetError()));
    return std::string("EGL: ") + step + " failed (error " + code + ")";
}

// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base"
// hits at the start, but the next character is '_', so the search goes on. A null list counts as
// having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    // p[-1] is read only after p has moved past the start of the list, because the first test
    // short-circuits.
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw GlContextError("offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not positive");
}

}  // namespace

EglOffscreenContext::EglOffscreenContext(int width, int height, GlApi api) : width_(width), height_(height) {
    CheckSize(width, height);
    // Client extensions belong to no display, so they can be asked for before one exists. An EGL
    // without this query returns null, which ends in the error below.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        throw GlContextError("EGL: the surfaceless platform (EGL_MESA_platform_surfaceless) is not available");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) throw GlContextError("EGL: eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) throw GlContextError(EglError("getting the surfaceless display"));
    EGLint major = 0, minor = 0;
    // The display is process-wide and stays initialised: terminating it
    // unloads the driver (which leaks inside Mesa) only to load it again for
    // the next context.
    if (!eglInitialize(display, &major, &minor)) throw GlContextError(EglError("initialising the display"));
    // A constructor that throws does not run the destructor, so failures from here on call Release
    // themselves.
    display_ = display;

    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    std::vector<GlApi> attempts;
    // Any passes both tests and tries desktop GL first; the other two values leave a single
    // attempt.
    if (api != GlApi::Es) attempts.push_back(GlApi::DesktopCore);
    if (api != GlApi::DesktopCore) attempts.push_back(GlApi::Es);
    std::string failures;
    for (GlApi attempt : attempts) {
        const bool es = attempt == GlApi::Es;
        // The bound API is per-thread state that decides which kind of context eglCreateContext
        // makes, so each attempt binds its own first.
        if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
            failures += " " + EglError(es ? "binding OpenGL ES" : "binding OpenGL") + ";";
            continue;
        }
        EGLConfig config = EGL_NO_CONFIG_KHR;
        if (!HasExtension(extensions, "EGL_KHR_no_config_context")) {
            const EGLint wanted[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
            EGLint count = 0;
            // eglChooseConfig can succeed with no match, hence the separate test of count.
            if (!eglChooseConfig(display, wanted, &config, 1, &count) || count == 0) {
                failures += std::string(" no ") + (es ? "OpenGL ES 3" : "OpenGL") + " config;";
                continue;
            }
        }
        const EGLint desktopAttributes[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : desktopAttributes);
        if (context == EGL_NO_CONTEXT) {
            failures +=
                " " + EglError(es ? "creating an OpenGL ES 3.0 context" : "creating an OpenGL 3.3 core context") + ";";
            continue;
        }
        context_ = context;
        es_ = es;
        break;
    }
    if (!context_) {
        Release();
        throw GlContextError("no offscreen GL context:" + failures);
    }
    try {
        MakeCurrent();
    } catch (...) {
        Release();
        throw;
    }
}

EglOffscreenContext::~EglOffscreenContext() { Release(); }

// A second call returns at once, as display_ is null by then. A context that is still current is
// unbound first, because EGL puts off destroying it until it no longer is.
void EglOffscreenContext::Release() {
    if (!display_) return;
    if (context_) {
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = nullptr;
    }
    display_ = nullptr;
}

void EglOffscreenContext::MakeCurrent() {
    if (eglGetCurrentContext() == context_) return;
    eglBindAPI(es_ ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        throw GlContextError(EglError("making the surfaceless context current"));
}

// CheckSize throws before either field changes, so a refused size leaves the old one in place.
void EglOffscreenContext::Resize(int width, int height) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
}

}  // namespace prism
