#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 renderer. Frames are drawn into its
// own framebuffer (kept for screenshots) and, for a window, copied to the
// window and swapped when the frame ends. The context's drawable size is the
// screen: each frame sets Screen to it.
//
//   auto& renderer = engine.AddSystem<GlRenderer>(GlContext::CreateOffscreen(1280, 720));
//   engine.Frame(dt);                       // draws in the engine's render step
//   ScreenCapture::CaptureScreenshot("frame.png");
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/gl_context.hpp"
#include "platform/render/gl/gl_frame_target.hpp"
#include "platform/render/gl/gl_mesh_cache.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_texture_cache.hpp"
#include "platform/render/gl/gl_ui_atlas_texture.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/ui_mesh_builder.hpp"

namespace prism {

class GlRenderer final : public RenderSystem {
public:
    // Takes the context over. Throws std::invalid_argument for a null context
    // and std::runtime_error when the shaders or the framebuffer cannot be built.
    explicit GlRenderer(std::unique_ptr<GlContext> context);
    ~GlRenderer() override;

    GlContext& context() const { return *context_; }
    // "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)": what the driver reports.
    const std::string& description() const { return description_; }

    // Multisample anti-aliasing: samples a pixel from the next frame on
    // (1: off), as far as the driver goes; samples() is what it gave.
    void SetMultisample(int samples) { target_.SetSamples(samples); }
    int samples() const { return target_.samples(); }
    // Frames between two looks at the driver's error flags (1: every frame).
    // Asking waits for the GPU to finish the frame where it runs in another
    // process (a browser's WebGL), so there it is done only now and then.
    void SetErrorCheckInterval(int frames) { errorCheckInterval_ = frames > 1 ? frames : 1; }

    int width() const override { return context_->width(); }
    int height() const override { return context_->height(); }
    Bitmap ReadScreen() override;

protected:
    void BeginFrame() override;
    void DrawView(const CameraView& view) override;
    int DrawUi(const UiDrawList& list) override;
    void PresentFrame() override;

private:
    struct LitUniforms {
        GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fogMode, fogParams;
    };
    struct SkyUniforms {
        GLint basis, top, horizon, bottom, glow;
    };
    struct UiUniforms {
        GLint screenSize, texture, alphaMask;
    };

    void DrawSky(const CameraView& view);
    void DrawItems(const CameraView& view);
    void CheckErrors();

    std::unique_ptr<GlContext> context_;
    std::string description_;
    GlProgram lit_, sky_, ui_;
    LitUniforms litUniforms_;
    SkyUniforms skyUniforms_;
    UiUniforms uiUniforms_;
    GlFrameTarget target_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint instanceBuffer_ = 0, skyVertexArray_ = 0, uiVertexArray_ = 0, uiBuffer_ = 0;
    std::vector<float> instanceData_;
    UiMeshBuilder uiBuilder_;
    GlUiAtlasTexture uiAtlas_;
    std::vector<GLenum> reportedErrors_;
    int errorCheckInterval_ = 1;
    int framesSinceErrorCheck_ = 0;
};

}  // namespace prism
