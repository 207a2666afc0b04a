/*
 * Turns the scene into one frame. Cameras are drawn in rising depth; for each, BuildView fills the
 * view, GatherItems culls and sorts the meshes, and BuildBatches cuts the sorted items into runs.
 * The three share member buffers that are refilled for each camera, so they must run in that
 * order, and the spans given to DrawView hold only until the next camera. The UI sources then fill
 * one list, drawn after all the views.
 */
#include "platform/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/enabled_components.hpp"

namespace prism {
namespace {

// In creation order, so the last entry is the active renderer. Built on first use, whatever the
// order of static initialisation.
std::vector<RenderSystem*>& LiveRenderers() {
    static std::vector<RenderSystem*> renderers;
    return renderers;
}

// Sorting and batching must use the same limit. An alpha of 254/255, about 0.996, already counts
// as transparent.
constexpr float OPAQUE_ALPHA = 0.999f;

// The side planes of a view, worked out once per view rather than per mesh.
struct ViewSides {
    // tanX and tanY are half the view's width and height at depth 1; nx and ny turn a sideways
    // offset from a side plane into the true distance to it.
    float tanX, tanY, nx, ny;
};
ViewSides SidesOf(const CameraView& v) {
    const float tanY = std::tan(v.fieldOfView * DEG2RAD * 0.5f);
    const float tanX = tanY * v.aspect;
    return {tanX, tanY, 1.0f / std::sqrt(1 + tanX * tanX), 1.0f / std::sqrt(1 + tanY * tanY)};
}

// True when a sphere in camera space lies wholly outside the view.
bool OutsideView(Vec3 c, float r, const ViewSides& s, float nearPlane, float farPlane) {
    // A sphere that only touches a plane is kept.
    if (c.z + r < nearPlane || c.z - r > farPlane) return true;
    // With tanX 1 and nx 0.707, a centre at x 12, z 10 lies 2 * 0.707 = 1.41 beyond the right
    // plane: radius 1 is culled, radius 2 is kept.
    return (c.x - c.z * s.tanX) * s.nx > r || (-c.x - c.z * s.tanX) * s.nx > r || (c.y - c.z * s.tanY) * s.ny > r ||
           (-c.y - c.z * s.tanY) * s.ny > r;
}

}  // namespace

UiDrawSource::~UiDrawSource() {
    if (renderer_) renderer_->RemoveUiSource(*this);
}

RenderSystem::RenderSystem() { LiveRenderers().push_back(this); }

RenderSystem::~RenderSystem() {
    // Sources may outlive the renderer; without this their destructors would call into a dead one.
    for (UiDrawSource* s : uiSources_) s->renderer_ = nullptr;
    std::erase(LiveRenderers(), this);
}

RenderSystem* RenderSystem::Active() {
    auto& live = LiveRenderers();
    return live.empty() ? nullptr : live.back();
}

void RenderSystem::AddUiSource(UiDrawSource& source) {
    // Adding a source again keeps its place in the order.
    if (source.renderer_ == this) return;
    // A source belongs to one renderer at a time, so it leaves the old one first.
    if (source.renderer_) source.renderer_->RemoveUiSource(source);
    source.renderer_ = this;
    uiSources_.push_back(&source);
}

void RenderSystem::RemoveUiSource(UiDrawSource& source) {
    if (source.renderer_ != this) return;
    source.renderer_ = nullptr;
    std::erase(uiSources_, &source);
}

void RenderSystem::Render() {
    // Returns before anything is reset, so the stats and UI list still describe the last frame
    // drawn.
    if (held_) return;
    // Nothing in the frame loop guards a system; a failing frame is logged
    // and the next one tries again.
    try {
        RenderFrame();
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception while rendering: ") + e.what());
    }
}

void RenderSystem::RenderFrame() {
    stats_ = {};
    Engine& engine = Engine::Current();
    BeginFrame();
    const int w = width(), h = height();
    // Without a screen area the views are skipped, which also keeps the aspect from dividing by
    // zero; the UI and the present step still run.
    if (w > 0 && h > 0) {
        cameras_.clear();
        EnabledComponents<Camera>::Collect(engine, cameras_);
        // Insertion sort: stable by depth, and no allocation.
        for (std::size_t i = 1; i < cameras_.size(); ++i)
            for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
                std::swap(cameras_[j - 1], cameras_[j]);
        const RenderSettings* settings = RenderSettings::Active();
        const Light* light = Light::Current();
        renderers_.clear();
        EnabledComponents<MeshRenderer>::Collect(engine, renderers_);
        for (Camera* camera : cameras_) {
            if (!camera->isActiveAndEnabled() || camera->IsDestroying()) continue;
            BuildView(*camera, settings, light, float(w) / float(h));
            GatherItems();
            BuildBatches();
            // Set only after both vectors are complete, since growing them would leave the spans
            // dangling.
            view_.items = items_;
            view_.batches = batches_;
            ++stats_.cameras;
            stats_.drawCalls += int(batches_.size()) + (view_.drawSky ? 1 : 0);
            stats_.meshesDrawn += int(items_.size());
            for (const DrawItem& item : items_) stats_.triangles += int64_t(item.mesh->triangleCount());
            DrawView(view_);
        }
    }
    uiList_.Clear();
    // Indexed, with the size read each time, because a source may add another while filling.
    for (std::size_t i = 0; i < uiSources_.size(); ++i) {
        // Caught per source, so one failure does not cost the others their UI. Commands added
        // before the throw stay in the list.
        try {
            uiSources_[i]->FillDrawList(uiList_, w, h);
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception while filling the UI draw list: ") + e.what());
        }
    }
    stats_.uiCommands = int(uiList_.commands().size());
    stats_.uiDrawCalls = DrawUi(uiList_);
    stats_.drawCalls += stats_.uiDrawCalls;
    PresentFrame();
}

void RenderSystem::BuildView(const Camera& camera, const RenderSettings* settings, const Light* light, float aspect) {
    const Transform& t = camera.transform();
    CameraView& v = view_;
    v.position = t.position();
    v.rotation = t.rotation();
    v.fieldOfView = camera.fieldOfView;
    v.aspect = aspect;
    v.view = Matrix4x4::View(v.position, v.rotation);
    v.projection = camera.ProjectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    v.clearFlags = camera.clearFlags;
    v.clearColor = camera.backgroundColor;
    const Material* sky = settings ? settings->skybox.get() : nullptr;
    v.drawSky = camera.clearFlags == Camera::ClearFlags::Skybox && sky;
    // Otherwise the sky fields keep their previous values, so they count only when drawSky is set.
    if (v.drawSky) {
        v.sky = SkyMaterial::Read(*sky);
        v.skyRotation = sky->GetFloat(SkyMaterial::ROTATION);
    }
    // The view is reused, so fog from an earlier camera or frame must be cleared.
    v.fog = {};
    if (settings && settings->fog)
        v.fog = {true,
                 settings->fogMode,
                 settings->fogColor,
                 settings->fogDensity,
                 settings->fogStartDistance,
                 settings->fogEndDistance};
    v.ambient = settings ? settings->ambientLight : RenderSettings::DEFAULT_AMBIENT;
    if (light) {
        v.lightDirection = light->transform().forward().Normalized();
        v.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1};
    } else {
        // Only the colour is reset; the direction keeps its previous value.
        v.lightColor = Color::black();
    }
    nearPlane_ = camera.nearClipPlane;
    farPlane_ = camera.farClipPlane;
}

bool RenderSystem::Drawable(const Mesh& mesh) {
    if (mesh.triangles().empty()) return false;
    const std::string& error = mesh.ValidationError();
    if (error.empty()) return true;
    // Logs once per mesh version: a mesh broken at version 3 is reported once, and again only if
    // it is still broken at version 4.
    auto [it, added] = reportedInvalidMeshes_.try_emplace(mesh.id(), mesh.version());
    if (added || it->second != mesh.version()) {
        it->second = mesh.version();
        Log::Error("mesh not drawn: " + error);
    }
    return false;
}

void RenderSystem::GatherItems() {
    gathered_.clear();
    keys_.clear();
    const ViewSides sides = SidesOf(view_);
    for (MeshRenderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || r->IsDestroying()) continue;
        const MeshFilter* filter = r->meshFilter();
        if (!filter || !filter->mesh || !Drawable(*filter->mesh)) continue;
        const Mesh& mesh = *filter->mesh;
        const Matrix4x4& model = r->localToWorld();
        const MeshBounds& b = mesh.bounds();
        // Into world space, then camera space, so that z is the depth along the view axis.
        Vec3 centre = view_.view.MultiplyPoint3x4(model.MultiplyPoint3x4(b.center));
        // Extents of 0.5 on each axis have length 0.866; at scale 2 the radius is 1.73.
        float radius = b.extents.Length() * model.MaxScale();
        if (OutsideView(centre, radius, sides, nearPlane_, farPlane_)) {
            // Counted per camera, so one mesh can count several times in a frame.
            ++stats_.meshesCulled;
            continue;
        }
        const Material* m = r->sharedMaterial().get();
        const Color color = m ? m->color() : Color::white();
        // Must equal the item's index in gathered_, which the final move relies on.
        const auto order = uint32_t(gathered_.size());
        gathered_.push_back({filter->mesh, model, color, centre.z, order});
        keys_.push_back({mesh.id(), centre.z, order, color.a < OPAQUE_ALPHA});
    }
    // Opaque first, grouped by mesh; then transparent from far to near.
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (!a.transparent) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
        } else if (a.viewDepth != b.viewDepth) {
            return a.viewDepth > b.viewDepth;
        }
        // std::sort is not stable; this tie-break keeps equal items in gathering order.
        return a.order < b.order;
    });
    items_.clear();
    // Each index occurs once, so no item is moved from twice.
    for (const SortKey& k : keys_) items_.push_back(std::move(gathered_[k.order]));
}

void RenderSystem::BuildBatches() {
    batches_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        bool transparent = items_[i].color.a < OPAQUE_ALPHA;
        // Only neighbours merge, which preserves the far-to-near order. Opaque A, A, B and then
        // transparent B give three batches, with counts 2, 1 and 1.
        if (!batches_.empty() && batches_.back().transparent == transparent &&
            items_[batches_.back().firstItem].mesh == items_[i].mesh) {
            ++batches_.back().count;
            continue;
        }
        batches_.push_back({i, 1, transparent});
    }
}

}  // namespace prism
