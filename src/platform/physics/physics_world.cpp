#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/box_geometry.hpp"
#include "platform/physics/box_solver.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace prism {

namespace {

// Whether a registered component is on its way out: Destroy marks the
// component or only the top object of a destroyed tree.
bool Leaving(const Component& c) {
    if (c.IsDestroying()) return true;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->IsDestroying()) return true;
    return false;
}

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

PhysicsWorld::PhysicsWorld() : engine_(Engine::Current()) { pairs_.reserve(ContactTracker::EXPECTED_PAIRS); }

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

void PhysicsWorld::Register(Collider& c) {
    c.id_ = nextColliderId_++;
    colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
    std::erase(colliders_, &c);
    c.id_ = 0;
}

void PhysicsWorld::Register(Rigidbody& b) { bodies_.push_back(&b); }
void PhysicsWorld::Unregister(Rigidbody& b) { std::erase(bodies_, &b); }

void PhysicsWorld::FixedStep(float dt) {
    PrepareBodies(dt);
    CollectShapes();
    for (std::size_t i = 0; i < stepping_.size(); ++i)
        if (stepping_[i].dynamic) MoveBody(i, dt);
    FindPairs();
    contacts_.Update(pairs_);
    contacts_.Dispatch(engine_);
}

void PhysicsWorld::PrepareBodies(float dt) {
    stepping_.clear();
    bodyByObject_.clear();
    for (Rigidbody* rb : bodies_) {
        if (Leaving(*rb)) continue;
        bool dynamic = !rb->isKinematic;
        if (dynamic) {
            if (rb->useGravity) rb->velocity += gravity * dt;
            if (float rate = rb->angularVelocity.Length(); rate > 0) {
                Transform& t = rb->transform();
                t.SetRotation(Quat::AngleAxis(rate * dt * RAD2DEG, rb->angularVelocity) * t.rotation());
            }
        }
        stepping_.push_back({rb, dynamic, rb->velocity, Vec3::zero(), 0, 0});
        bodyByObject_.emplace_back(&rb->gameObject(), int(stepping_.size() - 1));
    }
    std::sort(bodyByObject_.begin(), bodyByObject_.end());
}

bool PhysicsWorld::BodyOf(const Collider& c, int& body) const {
    // One walk up: the nearest object with a body, and whether the collider
    // is on its way out (Destroy marks the top object of a destroyed tree).
    if (c.IsDestroying()) return false;
    body = -1;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (o->IsDestroying()) return false;
        if (body >= 0 || bodyByObject_.empty()) continue;
        auto it = std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), o,
                                   [](const auto& entry, const GameObject* key) { return entry.first < key; });
        if (it != bodyByObject_.end() && it->first == o) body = it->second;
    }
    return true;
}

void PhysicsWorld::CollectShapes() {
    shapes_.clear();
    for (Collider* c : colliders_) {
        int body = -1;
        if (!BodyOf(*c, body)) continue;
        // Filled in place rather than built aside and copied in.
        Shape& shape = shapes_.emplace_back();
        shape.collider = c;
        shape.box = c->bounds();
        shape.body = body;
        shape.trigger = c->isTrigger;
    }
    // Group the shape indices by body (a counting sort keeps collider order within a body).
    for (BodyState& b : stepping_) b.shapeCount = 0;
    for (const Shape& s : shapes_)
        if (s.body >= 0) ++stepping_[s.body].shapeCount;
    std::size_t next = 0;
    for (BodyState& b : stepping_) {
        b.firstShape = next;
        next += b.shapeCount;
        b.shapeCount = 0;
    }
    shapeOrder_.resize(next);
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (int body = shapes_[i].body; body >= 0) {
            BodyState& b = stepping_[body];
            shapeOrder_[b.firstShape + b.shapeCount++] = i;
        }
}

void PhysicsWorld::MoveBody(std::size_t index, float dt) {
    BodyState& b = stepping_[index];
    Rigidbody& rb = *b.rigidbody;
    movingBoxes_.clear();
    for (std::size_t k = 0; k < b.shapeCount; ++k)
        if (const Shape& s = shapes_[shapeOrder_[b.firstShape + k]]; !s.trigger) movingBoxes_.push_back(s.box);

    Vec3 moved;
    if (movingBoxes_.empty()) {
        moved = rb.velocity * dt;
    } else {
        // Only obstacles within reach this step: the body's own size (how
        // far a push-out can move it) plus its displacement.
        Bounds reach = movingBoxes_.front();
        for (const Bounds& box : movingBoxes_) reach.Encapsulate(box);
        Vec3 margin = reach.size() + Abs(rb.velocity * dt) + Vec3::one() * BoxGeometry::CONTACT_OFFSET;
        reach = {reach.min - margin, reach.max + margin};
        obstacles_.clear();
        for (const Shape& s : shapes_)
            if (s.body != int(index) && !s.trigger && s.box.Intersects(reach)) obstacles_.push_back(s.box);
        moved = BoxSolver::ResolveOverlaps(movingBoxes_, obstacles_, rb.velocity);
        moved += BoxSolver::Sweep(movingBoxes_, obstacles_, rb.velocity * dt, rb.velocity);
    }
    if (moved == Vec3::zero()) return;
    rb.SetPosition(rb.position() + moved);
    for (std::size_t k = 0; k < b.shapeCount; ++k) shapes_[shapeOrder_[b.firstShape + k]].box.Translate(moved);
    b.moved = moved;
}

Bounds PhysicsWorld::SweptBox(const Shape& s) const {
    // Triggers see the whole way a body moved in the step, so a fast body
    // cannot skip over a thin trigger.
    if (s.body < 0) return s.box;
    Bounds start = s.box;
    start.Translate(-stepping_[s.body].moved);
    start.Encapsulate(s.box);
    return start;
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    for (std::size_t i = 0; i < stepping_.size(); ++i) {
        const BodyState& b = stepping_[i];
        for (std::size_t k = 0; k < b.shapeCount; ++k) {
            const Shape& self = shapes_[shapeOrder_[b.firstShape + k]];
            const Bounds selfSwept = SweptBox(self);
            // Boxes this far apart along z neither overlap nor touch (the road runs along z).
            const float fromZ = selfSwept.min.z - 2 * BoxGeometry::CONTACT_OFFSET;
            const float toZ = selfSwept.max.z + 2 * BoxGeometry::CONTACT_OFFSET;
            for (const Shape& other : shapes_) {
                // Its own shapes never pair; an earlier body already paired its shapes with this one's.
                if (other.body >= 0 && other.body <= int(i)) continue;
                const Bounds& reach = other.body >= 0 ? SweptBox(other) : other.box;
                if (reach.max.z < fromZ || reach.min.z > toZ) continue;
                Rigidbody* otherBody = other.body >= 0 ? stepping_[other.body].rigidbody : nullptr;
                Vec3 otherVelocity = other.body >= 0 ? stepping_[other.body].velocityAtContact : Vec3::zero();
                ContactPair pair{self.collider, other.collider, b.rigidbody, otherBody, false, Vec3::zero(),
                                 b.velocityAtContact - otherVelocity};
                if (self.trigger || other.trigger) {
                    if (!BoxGeometry::Overlaps(selfSwept, SweptBox(other))) continue;
                    pair.trigger = true;
                } else if (!BoxGeometry::Touches(self.box, other.box, pair.normal)) {
                    continue;
                }
                pairs_.push_back(pair);
            }
        }
    }
}

}  // namespace prism
