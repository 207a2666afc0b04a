#pragma once
// A named object in a scene: tag, active flag, parent and children, a
// Transform and components. Objects own their children and components.
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_cast.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_slab.hpp"
#include "platform/core/transform.hpp"

namespace prism {

class Scene;
class GameObject;
struct ObjectTemplate;
// Children and top-level objects, and an object's components: their lists
// live in the object slab with the objects.
using ObjectList = SlabVector<std::unique_ptr<GameObject>>;
using ComponentVector = SlabVector<std::unique_ptr<Component>>;
void DontDestroyOnLoad(GameObject&);

class GameObject : public Object {
public:
    // A new object at the top level of the scene being built, or of the
    // active scene. Its components wake as they are added.
    static GameObject& Create(std::string name = "GameObject");
    // A new object under `parent` (top level when null).
    static GameObject& Create(std::string name, GameObject* parent);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date as this object or an ancestor is (de)activated or moved.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves this object under `newParent` (top level of its scene when null).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const { return *children_.at(index); }
    const ObjectList& children() const { return children_; }
    // A direct child by name, or a descendant by path ("Main/Head/Cap"); null if absent.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/This".
    std::string Path() const;
    Scene* scene() const { return scene_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    // The first component of type T not being destroyed, or null. The last
    // few answers are kept until a component is added, removed or destroyed,
    // since UI and physics code asks the same objects every frame.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Found& f : found_)
            if (f.type == type) return static_cast<T*>(f.component);
        T* hit = nullptr;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) {
                hit = t;
                break;
            }
        Found& slot = found_[nextFound_++ % found_.size()];
        slot = {type, static_cast<void*>(hit)};
        return hit;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents(out);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const ComponentVector& components() const { return components_; }

private:
    friend class Engine;
    friend class Construction;
    friend class Scene;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject&);
    explicit GameObject(std::string n) : name(std::move(n)), transform_(*this) {}
    void Attach(std::unique_ptr<Component> c);
    // Lifecycle propagation when the object's active-in-hierarchy changes.
    void Activate();
    void Deactivate();
    std::unique_ptr<GameObject> Detach();
    void SetSceneRecursive(Scene* s);
    // Recomputes the flag below a change of active flag or parent, and has
    // the engine re-list the components whose flag changed.
    void UpdateActiveInHierarchy();
    // Called whenever a component is added, removed or marked for destruction.
    void ForgetFound() const;

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    ObjectList children_;
    ComponentVector components_;
    struct Found {
        const std::type_info* type = nullptr;
        void* component = nullptr;  // a T* for that type
    };
    mutable std::array<Found, 4> found_{};
    mutable uint8_t nextFound_ = 0;
};

// Object templates: a name and a builder that fills a fresh object with its
// components and children. Instantiate runs the builder with waking held back,
// so components see the whole object (children included) when they wake.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject&)> build;
};
using TemplateRef = std::shared_ptr<const ObjectTemplate>;
TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build);

// The copy keeps the local placement its template gives it under `parent`;
// with a position and rotation it is put there, in world space.
GameObject& Instantiate(const ObjectTemplate& t, GameObject* parent = nullptr);
GameObject& Instantiate(const ObjectTemplate& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);

// Destroy at the end of the frame (objects with their children; components alone).
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
// Keeps a top-level object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace prism
