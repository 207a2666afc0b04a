/*
 * Keeps a single-sampled framebuffer with the finished frame and, when more than one sample is in
 * effect, draws into a multisampled one first. Resize allocates the storage, so it comes before
 * drawing and again after SetSamples; the frame then goes into drawFramebuffer, Resolve carries it
 * over and Read fetches it. Construction, destruction and these three calls all use GL and need
 * the context current.
 */
#include "platform/render/gl/gl_frame_target.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace prism {

// Only names are made here; storage waits for Resize. The multisampled names are made even if they
// are never used, so the destructor can delete all six without a test.
GlFrameTarget::GlFrameTarget() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glGenFramebuffers(1, &msFramebuffer_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
}

GlFrameTarget::~GlFrameTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &msFramebuffer_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
}

// Values below 1 count as 1. Until that Resize, samples() still gives the old count and Read
// returns a 0x0 image.
void GlFrameTarget::SetSamples(int samples) {
    requestedSamples_ = std::max(1, samples);
    width_ = height_ = 0;  // reallocate at the next Resize
}

void GlFrameTarget::Resolve() {
    // With one sample the frame was drawn straight into the kept framebuffer.
    if (samples_ <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Source and destination rectangles must match when resolving samples. Only colour is copied;
    // the kept framebuffer's depth is left as it was.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlFrameTarget::Resize(int width, int height) {
    // SetSamples zeroes the stored size, so a new sample count gets past this test even when the
    // window size is unchanged.
    if (width == width_ && height == height_) return;
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("frame buffer " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is incomplete (status " + std::to_string(status) + ")");
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4. A result of 1 skips the block below, and
    // drawFramebuffer then returns the kept framebuffer.
    samples_ = std::min(requestedSamples_, int(maxSamples));
    if (samples_ > 1) {
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("multisampled frame buffer " + std::to_string(width) + "x" +
                                     std::to_string(height) + " with " + std::to_string(samples_) +
                                     " samples is incomplete (status " + std::to_string(status) + ")");
        // New renderbuffer storage has undefined contents, so both framebuffers start as opaque
        // black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Directs the final clear at the kept framebuffer, which stays bound on return with or
        // without multisampling.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    width_ = width;
    height_ = height;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Bitmap GlFrameTarget::Read() const {
    Bitmap image(width_, height_, 3);
    if (width_ == 0 || height_ == 0) return image;
    // RGBA is the one read format every GL and GLES implementation accepts.
    std::vector<uint8_t> rgba(std::size_t(width_) * std::size_t(height_) * 4);
    // glReadPixels cannot read a multisampled framebuffer, so this takes the kept one; call
    // Resolve first to get the latest frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // With a height of 3, image row 0 comes from GL row 2 and row 2 from GL row 0. Alpha is
    // dropped: pixel 2 moves from bytes 8 to 10 into bytes 6 to 8.
    for (int y = 0; y < height_; ++y) {
        // GL's rows start at the bottom.
        const uint8_t* src = rgba.data() + std::size_t(height_ - 1 - y) * std::size_t(width_) * 4;
        uint8_t* dst = image.Pixel(0, y);
        for (int x = 0; x < width_; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return image;
}

}  // namespace prism
