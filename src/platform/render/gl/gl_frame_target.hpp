#pragma once
// The framebuffer every frame is drawn into (colour and depth
// renderbuffers). It keeps the last frame, so screenshots can be read at any
// time, and a window gets it copied in when the frame is presented.
#include "platform/render/bitmap.hpp"
#include "platform/render/gl/gl_api.hpp"

namespace prism {

class GlFrameTarget {
public:
    GlFrameTarget();
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Reallocates when the size differs; throws std::runtime_error when the
    // driver rejects the framebuffer.
    void Resize(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // RGB, rows from the top.
    Bitmap Read() const;

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace prism
