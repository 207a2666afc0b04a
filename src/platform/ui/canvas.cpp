#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism {
namespace {
// Enabled canvases of the running engine, in the order they were enabled.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// From the top down, each object laid out in its parent's rectangle.
void LayoutTree(GameObject& object, const Rect& parentRect) {
    // A plain object in between has no area: children anchor to its origin.
    Rect own{};
    if (auto* rt = object.GetComponent<RectTransform>()) own = rt->SyncIn(parentRect);
    for (auto& child : object.children())
        if (child->activeSelf()) LayoutTree(*child, own);
}
}  // namespace

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

float Canvas::scaleFactor() const {
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(float(Screen::width()), float(Screen::height())) : 1.0f;
}

Rect Canvas::localRect() const {
    float scale = scaleFactor();
    float w = float(Screen::width()) / scale, h = float(Screen::height()) / scale;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

void Canvas::DriveTransform() {
    float scale = scaleFactor();
    Transform& t = transform();
    t.SetPosition({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0});
    t.localRotation = Quat::identity();
    t.localScale = {scale, scale, scale};
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    // The event system lays the canvases out at the start of every frame.
    UIEventSystem::Current();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

Canvas* Canvas::FirstInActiveScene() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots())
        if (Canvas* canvas = root->GetComponentInChildren<Canvas>()) return canvas;
    return nullptr;
}

void Canvas::GetRootCanvasesInOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, allocation-free, and the list is short.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::UpdateCanvases() {
    static std::vector<Canvas*> roots;
    GetRootCanvasesInOrder(roots);
    for (Canvas* c : roots) {
        c->DriveTransform();
        const Rect area = c->localRect();
        for (auto& child : c->gameObject().children())
            if (child->activeSelf()) LayoutTree(*child, area);
    }
}

}  // namespace prism
