#pragma once
// The physics world of the running engine: global gravity, the colliders and
// bodies taking part, and the fixed step that moves the bodies and reports
// new contacts and trigger overlaps.
//
// A step, after the step's FixedUpdates: gravity and angular velocity act on
// the dynamic bodies; each dynamic body is pushed out of solid colliders that
// code placed it in, then swept along its velocity (no tunnelling); then the
// pairs touching after the step are compared with the previous step's and
// each new pair gets its begin callbacks.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/bounds.hpp"
#include "platform/physics/contact_tracker.hpp"

namespace prism {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr Vec3 DEFAULT_GRAVITY{0, -9.81f, 0};

    PhysicsWorld();

    // The running engine's world, created on first use.
    static PhysicsWorld& Current();

    Vec3 gravity = DEFAULT_GRAVITY;

    void FixedStep(float dt) override;

    // Colliders and bodies taking part (enabled on active objects).
    std::size_t colliderCount() const { return colliders_.size(); }
    // In the order they started taking part.
    const SlabVector<Collider*>& colliders() const { return colliders_; }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

    // A body taking part in this step.
    struct BodyState {
        Rigidbody* rigidbody;
        bool dynamic;
        // The velocity after gravity, before anything stopped the body.
        Vec3 velocityAtContact;
        // How far the step moved it.
        Vec3 moved;
        // Its shapes: shapeOrder_[firstShape .. firstShape + shapeCount).
        std::size_t firstShape;
        std::size_t shapeCount;
    };
    // A collider taking part in this step, with its world box.
    struct Shape {
        Collider* collider;
        Bounds box;
        int body;  // index into bodies in this step, -1 for static
        bool trigger;
    };

    void PrepareBodies(float dt);
    void CollectShapes();
    // The index of the body `c` moves with (-1 for none) in `body`; false
    // when `c` is leaving the world this frame.
    bool BodyOf(const Collider& c, int& body) const;
    void MoveBody(std::size_t index, float dt);
    void FindPairs();
    Bounds SweptBox(const Shape& s) const;

    Engine& engine_;
    SlabVector<Collider*> colliders_;
    SlabVector<Rigidbody*> bodies_;
    uint64_t nextColliderId_ = 1;

    // Per-step working sets, kept to reuse their storage. These and the
    // lists above live in the object slab: pooled objects bring colliders
    // and bodies during play.
    SlabVector<BodyState> stepping_;
    SlabVector<std::pair<const GameObject*, int>> bodyByObject_;  // sorted
    SlabVector<Shape> shapes_;
    SlabVector<std::size_t> shapeOrder_;
    SlabVector<Bounds> movingBoxes_;
    SlabVector<Bounds> obstacles_;
    std::vector<ContactPair> pairs_;
    ContactTracker contacts_;
};

}  // namespace prism
