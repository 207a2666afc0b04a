#pragma once
// Small builders for physics tests: static boxes, bodies, a component that
// moves its object by code each step, and a probe that writes down every
// contact and trigger callback it receives as "Receiver>Other:+y" (solid,
// with the normal's axis) or "Receiver~Other" (trigger).
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace prism::test {

inline std::string AxisName(Vec3 n) {
    if (n.x != 0) return n.x > 0 ? "+x" : "-x";
    if (n.y != 0) return n.y > 0 ? "+y" : "-y";
    if (n.z != 0) return n.z > 0 ? "+z" : "-z";
    return "0";
}

struct Probe : Component {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    Vec3 lastRelativeVelocity;
    Rigidbody* lastRigidbody = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        lastRelativeVelocity = c.relativeVelocity;
        lastRigidbody = c.rigidbody;
        log->push_back(name() + ">" + c.gameObject.name + ":" + AxisName(c.normal));
    }
    void OnTriggerEnter(Collider& other) override { log->push_back(name() + "~" + other.gameObject().name); }
};

// Moves its object by `step` in every FixedUpdate, as the player's running does.
struct Mover : Component {
    Vec3 step;
    explicit Mover(Vec3 s) : step(s) {}
    void FixedUpdate() override { transform().Translate(step); }
};

inline BoxCollider& AddBox(GameObject& o, Vec3 center, Vec3 size, bool trigger = false) {
    auto& box = o.AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

inline GameObject& MakeStatic(const std::string& name, Vec3 center, Vec3 size, std::vector<std::string>* log,
                              bool trigger = false, GameObject* parent = nullptr) {
    auto& o = GameObject::Create(name, parent);
    o.transform().SetPosition(center);
    AddBox(o, Vec3::zero(), size, trigger);
    if (log) o.AddComponent<Probe>(log);
    return o;
}

inline Rigidbody& MakeBody(const std::string& name, Vec3 position, std::vector<std::string>* log,
                           Vec3 size = Vec3::one()) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    AddBox(o, Vec3::zero(), size);
    if (log) o.AddComponent<Probe>(log);
    return o.AddComponent<Rigidbody>();
}

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
}

// Only the entries received by `receiver`.
inline std::vector<std::string> SeenBy(const std::vector<std::string>& log, const std::string& receiver) {
    std::vector<std::string> out;
    for (auto& e : log)
        if (e.rfind(receiver, 0) == 0 && (e[receiver.size()] == '>' || e[receiver.size()] == '~')) out.push_back(e);
    return out;
}

}  // namespace prism::test
