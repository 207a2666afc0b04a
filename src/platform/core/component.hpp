#pragma once
// Base class of the game's components. The engine calls the lifecycle hooks:
// Awake when the component first exists on an active object, OnEnable and
// OnDisable as it becomes active-and-enabled or stops being so, Start before
// its first FixedUpdate or Update, FixedUpdate every physics step, Update every
// frame, LateUpdate after all Updates, OnDestroy when it is destroyed (if it
// was ever awake), and contact, trigger and application-pause notifications.
// The frame loop visits a component's FixedUpdate, Update and LateUpdate only
// while it is active and enabled, and only if its class overrides them: the
// first call of Component's own (empty) version takes it out of that pass.
// An override therefore never calls Component's version.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace prism {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // The class name, for log messages ("GameController").
    std::string TypeName() const;
    // "Root/Child/Object (TypeName)", for log messages.
    std::string Describe() const;
    // Rises with every component the engine registers: the order in which
    // the frame loop visits components.
    uint64_t registrationOrder() const { return registrationOrder_; }

    // Timed calls by name, on scaled time. Repeating calls run every `rate` seconds.
    void Invoke(const std::string& method, float delay, std::function<void()> action);
    void InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> action);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Routines end when the component is destroyed or its object deactivated.
    int StartCoroutine(Routine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}

private:
    friend class GameObject;
    friend class Engine;
    // The frame loop's lists this component is in, and the per-frame hooks
    // its class leaves to Component.
    enum Dispatch : uint8_t { PENDING_START = 1, FIXED_UPDATE = 2, UPDATE = 4, LATE_UPDATE = 8 };
    void LeaveHook(Dispatch hook);
    uint8_t listed_ = 0;
    uint8_t unusedHooks_ = 0;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran more recently than OnDisable
    int64_t registryIndex_ = -1;
    uint64_t registrationOrder_ = 0;
};

}  // namespace prism
