#pragma once
// The renderer interface: an engine system that, once per frame in Render(),
// draws every enabled camera's view of the enabled mesh renderers (culled to
// the view, batched by mesh) and then the UI the draw sources hand over.
// Backends implement the drawing hooks: NullRenderer (headless, draws
// nothing) and GlRenderer (OpenGL / OpenGL ES).
#include <unordered_map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_view.hpp"
#include "platform/render/ui_draw_list.hpp"

namespace prism {

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The most recently created renderer still alive, or null.
    static RenderSystem* Active();

    void Render() final;
    // While held, frames are not drawn at all and the screen keeps the last
    // one: a still screen need not be drawn again.
    void SetHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    // Screen (drawable) size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The last frame drawn, as RGB rows from the top; a renderer that draws
    // nothing gives a black image of the screen's size.
    virtual Bitmap ReadScreen() = 0;

    // Sources are asked for their UI in the order they were added.
    void AddUiSource(UiDrawSource& source);
    void RemoveUiSource(UiDrawSource& source);
    // The UI of the last frame.
    const UiDrawList& uiDrawList() const { return uiList_; }
    const RenderStats& stats() const { return stats_; }

protected:
    virtual void BeginFrame() = 0;
    virtual void DrawView(const CameraView& view) = 0;
    // Returns the draw calls it took.
    virtual int DrawUi(const UiDrawList& list) = 0;
    // Named apart from EngineSystem::EndFrame, which the engine calls once
    // more at the very end of the frame: a frame is presented once.
    virtual void PresentFrame() = 0;

private:
    void RenderFrame();
    void BuildView(const Camera& camera, const RenderSettings* settings, const Light* light, float aspect);
    void GatherItems();
    bool Drawable(const Mesh& mesh);
    void BuildBatches();

    bool held_ = false;
    std::vector<UiDrawSource*> uiSources_;
    UiDrawList uiList_;
    RenderStats stats_;
    CameraView view_;
    float nearPlane_ = 0, farPlane_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    // What the draw order is decided on, one per gathered item: sorting these
    // moves a few bytes and reads no mesh, where sorting the items moved each
    // whole item many times over.
    struct SortKey {
        uint64_t mesh;
        float viewDepth;
        uint32_t order;  // the item's place in gathered_
        bool transparent;
    };
    std::vector<DrawItem> gathered_;
    std::vector<SortKey> keys_;
    std::vector<DrawItem> items_;
    std::vector<DrawBatch> batches_;
    std::unordered_map<uint64_t, uint64_t> reportedInvalidMeshes_;  // mesh id -> version logged
};

}  // namespace prism
