/*
 * Turns each step's list of touching pairs into begin callbacks. Update compares the pairs' sorted
 * keys with those of the previous step and queues a begin for each new one; Dispatch then delivers
 * the queue, to self's side first and then to other's. The queue holds Refs and registration ids
 * instead of bare pointers, because a handler may destroy or disable what a later entry names.
 */
#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace prism {

ContactTracker::ContactTracker() {
    touching_.reserve(EXPECTED_PAIRS);
    next_.reserve(EXPECTED_PAIRS);
    begins_.reserve(EXPECTED_PAIRS);
    receivers_.reserve(EXPECTED_PAIRS);
}

// The smaller id goes first, so a pair has one key whichever side is self: ids 7 and 3 give low 3,
// high 7. A pair that changes between solid and trigger gets a new key and begins again.
ContactTracker::Key ContactTracker::KeyOf(const ContactPair& p) {
    uint64_t a = p.self->id_, b = p.other->id_;
    return {std::min(a, b), std::max(a, b), p.trigger};
}

void ContactTracker::Update(std::vector<ContactPair>& pairs) {
    std::sort(pairs.begin(), pairs.end(),
              [](const ContactPair& a, const ContactPair& b) { return KeyOf(a) < KeyOf(b); });
    next_.clear();
    auto old = touching_.begin();
    // Both key lists are sorted, so one forward pass finds the new pairs. With {1,2} and {1,5}
    // from before and {1,2} and {1,4} now, {1,4} stops at {1,5}, does not match and is queued.
    for (const ContactPair& p : pairs) {
        Key key = KeyOf(p);
        next_.push_back(key);
        while (old != touching_.end() && *old < key) ++old;
        if (old != touching_.end() && *old == key) continue;
        begins_.push_back({p.self, p.other, p.self->id_, p.other->id_, p.selfBody, p.otherBody, p.trigger, p.normal,
                           p.relativeVelocity});
    }
    touching_.swap(next_);
}

bool ContactTracker::StillTakesPart(const Ref<Collider>& c, uint64_t id) {
    const Collider* p = c.Get();
    // The id differs once the collider has been disabled, even if it was enabled again since,
    // because unregistering clears it and registering gives a fresh one.
    return p && p->id_ == id && !p->IsDestroying();
}

void ContactTracker::Dispatch(Engine& engine) {
    // Handlers cannot start another step, so the queue is stable while it is read.
    for (const Begin& b : begins_) {
        if (!StillTakesPart(b.self, b.selfId) || !StillTakesPart(b.other, b.otherId)) continue;
        if (Deliver(engine, b, true)) Deliver(engine, b, false);
    }
    begins_.clear();
}

bool ContactTracker::Deliver(Engine& engine, const Begin& b, bool selfSide) {
    const Ref<Collider>& mine = selfSide ? b.self : b.other;
    const Ref<Collider>& theirs = selfSide ? b.other : b.self;
    const Ref<Rigidbody>& myBody = selfSide ? b.selfBody : b.otherBody;
    const Ref<Rigidbody>& theirBody = selfSide ? b.otherBody : b.selfBody;

    // Both the collider's own object and, for a child of a compound, the
    // body's object hear of it. Taken up front: handlers may add or remove components.
    receivers_.clear();
    GameObject& own = mine->gameObject();
    for (auto& c : own.components()) receivers_.emplace_back(c.get());
    if (Rigidbody* body = myBody.Get(); body && &body->gameObject() != &own)
        for (auto& c : body->gameObject().components()) receivers_.emplace_back(c.get());

    // The stored values are from self's point of view, so other's side gets them negated.
    const Vec3 normal = selfSide ? b.normal : -b.normal;
    const Vec3 relativeVelocity = selfSide ? b.relativeVelocity : -b.relativeVelocity;
    for (const Ref<Component>& r : receivers_) {
        // A handler may have destroyed either collider outright.
        if (!mine || !theirs) return false;
        Component* c = r.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        Collider& other = *theirs.Get();
        if (b.trigger) {
            engine.Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
        } else {
            const Collision collision{other,       other.gameObject(), other.transform(), theirBody.Get(),
                                      *mine.Get(), normal,             relativeVelocity};
            engine.Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        }
    }
    // Catches a collider destroyed by the last receiver, after the loop's own check, so that
    // Dispatch does not go on to the other side.
    return mine && theirs;
}

}  // namespace prism
