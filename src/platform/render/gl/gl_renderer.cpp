/*
 * Turns each frame's camera views and UI list into GL calls on an offscreen target, then shows the
 * result. The order is BeginFrame, then DrawView for the views and DrawUi over them, then
 * PresentFrame. GL state carries over from pass to pass, so a pass sets what it depends on, and
 * depth writes and scissoring are put back for later clears and copies. Mesh and texture caches
 * outlive the frame and are swept once it has been presented.
 */
#include "platform/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/gl/gl_shader_sources.hpp"

namespace prism {
namespace {

// Used both to fill the instance array and to compute attribute offsets, so the two must change
// together. One instance takes 80 bytes: matrix columns at 0, 16, 32 and 48, tint at 64.
constexpr int FLOATS_PER_INSTANCE = 20;  // model matrix 16, tint 4

// Runs inside the first member initialiser, so the context is current before the later members
// make their GL calls. A null pointer throws before anything dereferences it.
std::unique_ptr<GlContext> Current(std::unique_ptr<GlContext> context) {
    if (!context) throw std::invalid_argument("GlRenderer needs a GL context");
    context->MakeCurrent();
    return context;
}

// ES version strings already begin with "OpenGL ES", so only desktop ones get a prefix. A string
// the driver does not give becomes "?".
std::string Describe(const GlContext& context) {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    std::string version = text(GL_VERSION);
    if (!context.isEs()) version = "OpenGL " + version;
    return version + " (" + text(GL_RENDERER) + ")";
}

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

// Members initialise in declaration order, which matters here: context_ comes first because the
// others need GL, and uiBuilder_ precedes uiAtlas_, which keeps a reference to the builder's
// atlas.
GlRenderer::GlRenderer(std::unique_ptr<GlContext> context)
    : context_(Current(std::move(context))),
      description_(Describe(*context_)),
      lit_("lit", GlShaderSources::LIT_VERTEX, GlShaderSources::LIT_FRAGMENT, context_->isEs()),
      sky_("sky", GlShaderSources::SKY_VERTEX, GlShaderSources::SKY_FRAGMENT, context_->isEs()),
      ui_("ui", GlShaderSources::UI_VERTEX, GlShaderSources::UI_FRAGMENT, context_->isEs()),
      uiAtlas_(uiBuilder_.atlas()) {
    // These lists fill the structs by position. Every field is a GLint, so a swapped pair would
    // compile and send values to the wrong uniforms.
    litUniforms_ = {lit_.Uniform("uViewProjection"), lit_.Uniform("uCameraPosition"), lit_.Uniform("uLightDirection"),
                    lit_.Uniform("uLightColor"),     lit_.Uniform("uAmbient"),        lit_.Uniform("uFogColor"),
                    lit_.Uniform("uFogMode"),        lit_.Uniform("uFogParams")};
    skyUniforms_ = {sky_.Uniform("uSkyBasis"), sky_.Uniform("uTop"), sky_.Uniform("uHorizon"), sky_.Uniform("uBottom"),
                    sky_.Uniform("uGlow")};
    uiUniforms_ = {ui_.Uniform("uScreenSize"), ui_.Uniform("uTexture"), ui_.Uniform("uAlphaMask")};

    glGenBuffers(1, &instanceBuffer_);
    // Stays without attributes: the sky's vertices come from gl_VertexID, but a core profile still
    // demands a bound vertex array for drawing.
    glGenVertexArrays(1, &skyVertexArray_);
    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiBuffer_);
    // The vertex array records these formats and the buffer bound at each pointer call, so DrawUi
    // need not repeat them. Locations 0, 1 and 2 are UI_VERTEX's position, uv and colour.
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    target_.Resize(context_->width(), context_->height());
    CheckErrors();
    Log::Info("renderer: " + description_);
}

// GL names mean something only in their own context, and another may be current by now. context_
// is declared first and so destroyed last, after the members that still delete GL objects.
GlRenderer::~GlRenderer() {
    // The members' GL objects are deleted after this body, in this context.
    context_->MakeCurrent();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVertexArray_);
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiBuffer_);
}

void GlRenderer::BeginFrame() {
    context_->MakeCurrent();
    // The drawable is the screen: layout and pointer code read its size from Screen.
    const int w = std::max(context_->width(), 1), h = std::max(context_->height(), 1);
    if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
    target_.Resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.drawFramebuffer());
    glViewport(0, 0, target_.width(), target_.height());
    // Scissoring would confine the clear below to a rectangle.
    glDisable(GL_SCISSOR_TEST);
    // With no camera the frame is black rather than the previous one.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawView(const CameraView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, target_.drawFramebuffer());
    glViewport(0, 0, target_.width(), target_.height());
    // glClear obeys the depth mask: with writes off, the depth buffer would keep its old values.
    glDepthMask(GL_TRUE);
    // Skybox clears colour too, since whether the sky is drawn is decided separately by
    // view.drawSky. Depth keeps the earlier picture and draws on top of it; Nothing also keeps its
    // depth, so new items can be hidden by old ones.
    switch (view.clearFlags) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::SolidColor:
            glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    // The sky goes first: it neither tests nor writes depth, so it would paint over items drawn
    // before it.
    if (view.drawSky) DrawSky(view);
    if (!view.batches.empty()) DrawItems(view);
}

// The shader multiplies this basis by (x, y, 1), with x and y from -1 to 1 across the screen. With
// a 90 degree field of view and aspect 2, tanY is 1 and tanX is 2, so the middle of the right edge
// looks along (2, 0, 1) in camera space before rotation.
void GlRenderer::DrawSky(const CameraView& view) {
    // Rays through the screen: camera axes scaled to the view's extent, then
    // turned back by the sky's rotation, so the sky appears turned by it.
    const float tanY = std::tan(view.fieldOfView * DEG2RAD * 0.5f), tanX = tanY * view.aspect;
    const Quat toSky = Quat::AngleAxis(-view.skyRotation, Vec3::up()) * view.rotation;
    const Vec3 columns[3] = {toSky * Vec3{tanX, 0, 0}, toSky * Vec3{0, tanY, 0}, toSky * Vec3{0, 0, 1}};
    float basis[9];
    // Stored column by column, as GL expects when the transpose argument is GL_FALSE.
    for (int c = 0; c < 3; ++c) {
        basis[c * 3] = columns[c].x;
        basis[c * 3 + 1] = columns[c].y;
        basis[c * 3 + 2] = columns[c].z;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id());
    glUniformMatrix3fv(skyUniforms_.basis, 1, GL_FALSE, basis);
    SetColor3(skyUniforms_.top, view.sky.top);
    SetColor3(skyUniforms_.horizon, view.sky.horizon);
    SetColor3(skyUniforms_.bottom, view.sky.bottom);
    glUniform4f(skyUniforms_.glow, view.sky.glow.r, view.sky.glow.g, view.sky.glow.b, view.sky.glow.a);
    glBindVertexArray(skyVertexArray_);
    // The shader makes the corners (-1,-1), (3,-1) and (-1,3) from vertex numbers 0 to 2. That one
    // triangle contains the whole -1 to 1 square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // BeginFrame clears depth without setting the mask, so writes must not stay off.
    glDepthMask(GL_TRUE);
}

// Uploads all instances in item order, then draws each batch as a consecutive run of them. A batch
// takes its mesh from its first item, so its items must share one, and transparent batches must
// come after all opaque ones.
void GlRenderer::DrawItems(const CameraView& view) {
    instanceData_.resize(view.items.size() * FLOATS_PER_INSTANCE);
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        float* d = instanceData_.data() + i * FLOATS_PER_INSTANCE;
        const DrawItem& item = view.items[i];
        std::copy(item.model.m.begin(), item.model.m.end(), d);
        d[16] = item.color.r, d[17] = item.color.g, d[18] = item.color.b, d[19] = item.color.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = GLsizeiptr(instanceData_.size() * sizeof(float));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan last frame's data
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Front faces are clockwise on screen, as the meshes are wound.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(lit_.id());
    glUniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(litUniforms_.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform3f(litUniforms_.lightDirection, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    SetColor3(litUniforms_.lightColor, view.lightColor);
    SetColor3(litUniforms_.ambient, view.ambient);
    SetColor3(litUniforms_.fogColor, view.fog.color);
    // The shader reads 0 as no fog, so the enum moves up by one: value 0 becomes 1, the linear
    // branch. There, start 10 and end 50 give an item at distance 30 a visibility of (50 - 30) /
    // 40 = 0.5.
    glUniform1i(litUniforms_.fogMode, view.fog.enabled ? int(view.fog.mode) + 1 : 0);
    glUniform3f(litUniforms_.fogParams, view.fog.density, view.fog.start, view.fog.end);

    bool blending = false;
    for (const DrawBatch& batch : view.batches) {
        // Switched on once and kept for the remaining batches. Transparent items still test depth,
        // so opaque ones hide them, but they do not write it and so cannot cut out others drawn
        // later.
        if (batch.transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GlMeshCache::Entry& mesh = meshes_.Get(view.items[batch.firstItem].mesh);
        glBindVertexArray(mesh.vertexArray);
        // Each attribute pointer captures the buffer bound at that moment, so the instance buffer
        // has to be bound here first.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei stride = FLOATS_PER_INSTANCE * sizeof(float);
        // GL 3.3 and ES 3.0 have no base-instance draw, so the batch's start goes into the
        // attribute offsets. For firstItem 3 the base is 240, the columns start at 240, 256, 272
        // and 288, and the tint at 304.
        const std::size_t base = std::size_t(batch.firstItem) * FLOATS_PER_INSTANCE * sizeof(float);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(GlMeshCache::MODEL + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
        glVertexAttribPointer(GlMeshCache::TINT, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + 16 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws batches in list order without depth, so later ones cover earlier ones. Returns the number
// of draw calls, 0 for an empty list.
int GlRenderer::DrawUi(const UiDrawList& list) {
    uiBuilder_.Build(list);
    const auto& vertices = uiBuilder_.vertices();
    if (vertices.empty()) return 0;
    const int w = target_.width(), h = target_.height();
    glBindFramebuffer(GL_FRAMEBUFFER, target_.drawFramebuffer());
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id());
    // Lets the shader map pixels from the top left to clip space: with a width of 800, x = 200
    // becomes -0.5, and y = 0 becomes 1, the top edge.
    glUniform2f(uiUniforms_.screenSize, float(w), float(h));
    glUniform1i(uiUniforms_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const auto bytes = GLsizeiptr(vertices.size() * sizeof(UiVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    // A negative value means no clipping, which matches the scissor being off on entry. After
    // that, only a change of clip touches the scissor.
    int clip = -2;
    for (const UiBatch& batch : uiBuilder_.batches()) {
        if (batch.clip != clip) {
            clip = batch.clip;
            if (clip < 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                // Clip rectangles run from the top; GL's scissor from the bottom.
                const UiRect& r = list.clips()[std::size_t(clip)];
                // Rounds outwards to keep partly covered edge pixels: 10.4 to 20.2 becomes 10 to
                // 21.
                const int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.xMax()));
                const int y0 = int(std::floor(r.y)), y1 = int(std::ceil(r.yMax()));
                glEnable(GL_SCISSOR_TEST);
                // With h = 600, a clip from y 100 to 150 starts at 450 from the bottom and is 50
                // high. Sizes stop at 0 because GL rejects negative ones.
                glScissor(x0, h - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
            }
        }
        const bool own = batch.texture != nullptr;
        glBindTexture(GL_TEXTURE_2D, own ? textures_.Get(batch.texture) : uiAtlas_.id());
        // A one-channel texture holds its coverage in red, which the shader then uses as alpha
        // over white. The atlas is RGBA and is sampled as it is.
        glUniform1f(uiUniforms_.alphaMask, own && batch.texture->channels() == 1 ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
    }
    // A scissor left on would also crop the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return int(uiBuilder_.batches().size());
}

// Resolve comes first because the copy reads framebuffer(), while the passes drew into
// drawFramebuffer().
void GlRenderer::PresentFrame() {
    target_.Resolve();
    if (context_->hasWindow()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Framebuffer 0 is the window. Both rectangles have the same size, so pixels are copied
        // one to one.
        glBlitFramebuffer(0, 0, target_.width(), target_.height(), 0, 0, target_.width(), target_.height(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        context_->SwapBuffers();
    }
    meshes_.ReleaseUnused();
    textures_.ReleaseUnused();
    // With an interval of 3, errors are looked up on every third frame.
    if (++framesSinceErrorCheck_ >= errorCheckInterval_) {
        framesSinceErrorCheck_ = 0;
        CheckErrors();
    }
}

// Can be called between frames, so it makes the context current itself. It reads the renderer's
// own target, as a window's back buffer is undefined after a swap.
Bitmap GlRenderer::ReadScreen() {
    context_->MakeCurrent();
    return target_.Read();
}

// GL may hold several error flags and returns one per call, so the loop runs until none is left.
void GlRenderer::CheckErrors() {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        // Each kind of error is reported once; a broken state would repeat every frame.
        if (std::find(reportedErrors_.begin(), reportedErrors_.end(), e) != reportedErrors_.end()) continue;
        reportedErrors_.push_back(e);
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(e));
        Log::Error(std::string("GL error ") + code + " while rendering");
    }
}

}  // namespace prism
