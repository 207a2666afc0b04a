/*
 * Ties each factory to its concrete context class so that callers need only GlContext; the
 * constructors do the work, and their exceptions pass straight through.
 */
#include "platform/render/gl/gl_context.hpp"

#include "platform/render/gl/egl_offscreen_context.hpp"
#include "platform/render/gl/sdl_window_context.hpp"

namespace prism {

std::unique_ptr<GlContext> GlContext::CreateOffscreen(int width, int height, GlApi api) {
    return std::make_unique<EglOffscreenContext>(width, height, api);
}

std::unique_ptr<GlContext> GlContext::CreateWindowed(const std::string& title, int width, int height, GlApi api) {
    return std::make_unique<SdlWindowContext>(title, width, height, api);
}

}  // namespace prism
