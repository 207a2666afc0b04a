#pragma once
// A context without any window or display: EGL on Mesa's surfaceless
// platform. It has no default framebuffer; the renderer draws into its own.
#include "platform/render/gl/gl_context.hpp"

namespace prism {

class EglOffscreenContext final : public GlContext {
public:
    // Throws GlContextError.
    EglOffscreenContext(int width, int height, GlApi api);
    ~EglOffscreenContext() override;

    void MakeCurrent() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;
    bool hasWindow() const override { return false; }
    void SwapBuffers() override {}

private:
    void Release();

    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace prism
