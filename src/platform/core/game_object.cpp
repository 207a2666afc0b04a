/*
 * Builds and rearranges the tree of scene objects and tells components when to wake, switch on or
 * switch off. Ownership sits in one list, a parent's children or a scene's roots, and Detach takes
 * it out so that SetParent or DontDestroyOnLoad can store it elsewhere. UpdateActiveInHierarchy
 * first refreshes the cached flags down the tree; only then do Activate or Deactivate run the
 * hooks. While the engine's construction is active, flags still change but those hooks are left
 * out here.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace prism {

GameObject& GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    auto& engine = Engine::Current();
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        ref.transform_.parent_ = &parent->transform_;
        ref.scene_ = parent->scene_;
        // A new object's own flag starts true, so the parent's cached flag is the right value;
        // under an inactive parent, Attach then wakes nothing.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& scene = engine.TargetScene();
        ref.scene_ = &scene;
        scene.roots_.push_back(std::move(obj));
    }
    if (engine.construction().active()) engine.construction().Hold(ref);
    return ref;
}

GameObject::~GameObject() = default;

void GameObject::ForgetFound() const { found_.fill({}); }

void GameObject::UpdateActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Descendants take nothing else from this object, so an unchanged value means the subtree is
    // already right and the walk can stop.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    auto& engine = Engine::Current();
    for (auto& c : components_) engine.RefreshDispatch(*c);
    for (auto& ch : children_) ch->UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    UpdateActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || Engine::Current().construction().active()) return;
    if (nowActive)
        Activate();
    else
        Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    auto& engine = Engine::Current();
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    // A remembered null for this type would otherwise hide the component just added.
    ForgetFound();
    engine.Register(&ref);
    if (engine.construction().active() || !activeInHierarchy()) return;
    // Set before the hook runs, so an Activate triggered from inside Awake does not wake the
    // component a second time.
    ref.awoken_ = true;
    engine.RefreshDispatch(ref);
    engine.Guard(&ref, "Awake", [&] { ref.Awake(); });
    if (ref.enabled_ && !ref.onEnableCalled_ && !ref.IsDestroying()) {
        ref.onEnableCalled_ = true;
        engine.Guard(&ref, "OnEnable", [&] { ref.OnEnable(); });
    }
}

void GameObject::Activate() {
    auto& engine = Engine::Current();
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroying()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            engine.RefreshDispatch(*c);
            engine.Guard(c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
            c->onEnableCalled_ = true;
            engine.Guard(c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    // The flag is read again for each child because a hook may switch this object off midway; the
    // remaining children are then skipped.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_ && activeInHierarchy()) children_[i]->Activate();
}

void GameObject::Deactivate() {
    auto& engine = Engine::Current();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            engine.Guard(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->Deactivate();
}

// Hands ownership to the caller, or returns null when the expected list does not hold this object.
// parent_ and scene_ keep their old values, so the caller must update them and store the pointer,
// or the object dies with it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto take = [this](ObjectList& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it == list.end()) return std::unique_ptr<GameObject>();
        std::unique_ptr<GameObject> mine = std::move(*it);
        list.erase(it);
        return mine;
    };
    if (parent_) return take(parent_->children_);
    if (scene_) return take(scene_->roots_);
    return nullptr;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Climbs from the new parent to its root; meeting this object there would make a cycle of
    // objects owning one another. Passing the object itself throws on the first step.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("cannot parent an object under itself: " + Path());
    // The world placement has to be read before transform_.parent_ changes, since it is measured
    // through the old parent.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    if (!self) return;
    parent_ = newParent;
    transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    UpdateActiveInHierarchy();
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::one();
        // Divides out the parent's scale on each axis: a world scale of 6 under a parent at 2
        // gives a local 3. Where the parent's scale is 0, the world value is stored undivided.
        auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
        transform_.localScale = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !Engine::Current().construction().active()) {
        if (nowActive)
            Activate();
        else
            Deactivate();
    }
}

// Goes down one name per step, taking the first matching child not being destroyed, and never
// backs up to try a namesake. "Main/Head" looks for Main here, then Head inside it; an empty path
// returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part && !ch->IsDestroying()) { next = ch.get(); break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<const ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)});
}

GameObject& Instantiate(const ObjectTemplate& t, GameObject* parent) {
    // Opened before Create, so that Attach finds construction active and wakes nothing while the
    // builder is still adding components and children.
    ConstructionScope building(Engine::Current().construction());
    GameObject& made = GameObject::Create(t.name, parent);
    if (t.build) t.build(made);
    return made;
}

GameObject& Instantiate(const ObjectTemplate& t, Vec3 position, Quat rotation, GameObject* parent) {
    // Held across the placement too, so components wake at their final place.
    ConstructionScope placing(Engine::Current().construction());
    GameObject& made = Instantiate(t, parent);
    made.transform().SetPosition(position);
    made.transform().SetRotation(rotation);
    return made;
}

void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
void Destroy(Component& component) { Engine::Current().Destroy(component); }
void DestroyImmediate(GameObject& object) { Engine::Current().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { Engine::Current().DestroyImmediate(component); }

void DontDestroyOnLoad(GameObject& object) {
    // Scenes hold top-level objects only, so the move applies to the root and takes the whole tree
    // along, including siblings of the given object.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    auto& engine = Engine::Current();
    Scene& keep = engine.DontDestroyOnLoadScene();
    if (root->scene_ == &keep) return;
    std::unique_ptr<GameObject> self = root->Detach();
    if (!self) return;
    root->SetSceneRecursive(&keep);
    keep.roots_.push_back(std::move(self));
}

}  // namespace prism
