/*
 * Creates a WebGL2 context on the canvas named by a selector and makes it current before the
 * constructor returns, so the object is ready for GL calls at once. The handle then serves
 * MakeCurrent and the destructor, while the size methods pass the selector and go to the canvas
 * element itself. No size is cached, so a read reflects what the element holds at that moment.
 */
#include "platform/render/gl/web/web_canvas_context.hpp"

#include <emscripten/html5.h>

namespace prism {

WebCanvasContext::WebCanvasContext(std::string canvas) : canvas_(std::move(canvas)) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills every field with a default first, so those not assigned below still hold defined
    // values.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into its own framebuffer (depth, no multisampling)
    // and copies the finished frame here.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = int(emscripten_webgl_create_context(canvas_.c_str(), &attributes));
    // Valid handles are positive; zero or a negative number is an Emscripten result code, which
    // the message carries.
    if (context_ <= 0)
        throw GlContextError("the browser gave no WebGL2 context for \"" + canvas_ + "\" (error " +
                             std::to_string(context_) + ")");
    es_ = true;
    MakeCurrent();
}

WebCanvasContext::~WebCanvasContext() {
    if (context_ > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
}

void WebCanvasContext::MakeCurrent() {
    if (emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_)) != EMSCRIPTEN_RESULT_SUCCESS)
        throw GlContextError("the WebGL2 context of \"" + canvas_ + "\" cannot be made current");
}

int WebCanvasContext::width() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
    return w;
}

int WebCanvasContext::height() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
    return h;
}

void WebCanvasContext::Resize(int width, int height) {
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
}

}  // namespace prism
