#pragma once
// The framebuffer every frame is drawn into (colour and depth
// renderbuffers). It keeps the last frame, so screenshots can be read at any
// time, and a window gets it copied in when the frame is presented.
//
// With more than one sample a frame is drawn into a multisampled
// framebuffer (smooth edges) and Resolve() averages it into the kept one.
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
    // Samples a pixel of the next frames (1: none), as far as the driver
    // goes; takes effect at the next Resize.
    void SetSamples(int samples);
    int samples() const { return samples_; }
    // What the frame is drawn into.
    GLuint drawFramebuffer() const { return samples_ > 1 ? msFramebuffer_ : framebuffer_; }
    // Averages a multisampled frame into the kept one (nothing without).
    void Resolve();
    // The kept frame, resolved.
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // RGB, rows from the top.
    Bitmap Read() const;

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
    int width_ = 0, height_ = 0;
    int requestedSamples_ = 1, samples_ = 1;
};

}  // namespace prism
