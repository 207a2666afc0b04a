#pragma once
// Remembers which collider pairs touch (or overlap, for triggers) from one
// fixed step to the next and delivers a begin callback for each pair that
// was not touching in the previous step: OnCollisionEnter for two solid
// colliders, OnTriggerEnter when either is a trigger, to the components of
// both sides' objects. Pairs are keyed by the colliders' registration ids, so
// a collider that leaves the world and comes back starts its pairs afresh.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Collider;
class Rigidbody;

// A pair found touching in this step. `self` is on a body; `other` is static
// or on another body.
struct ContactPair {
    Collider* self;
    Collider* other;
    Rigidbody* selfBody;
    Rigidbody* otherBody;
    bool trigger;
    // From `other` towards `self`.
    Vec3 normal;
    // `self`'s velocity minus `other`'s.
    Vec3 relativeVelocity;
};

class ContactTracker {
public:
    // Pairs a step is expected to hold at most; room for them is taken up
    // front, so the first busy step of a long run does not allocate.
    static constexpr std::size_t EXPECTED_PAIRS = 64;

    ContactTracker();

    // Takes every pair touching after this step (reordered in place) and
    // queues a begin for each that is new.
    void Update(std::vector<ContactPair>& pairs);
    // Delivers the queued begins. Handlers may deactivate, disable or destroy
    // objects: a pair whose collider stopped taking part before its turn is
    // dropped, and a receiver that is no longer active and enabled is skipped.
    void Dispatch(Engine& engine);
private:
    struct Key {
        uint64_t low;
        uint64_t high;
        bool trigger;
        auto operator<=>(const Key&) const = default;
    };
    struct Begin {
        Ref<Collider> self;
        Ref<Collider> other;
        uint64_t selfId;
        uint64_t otherId;
        Ref<Rigidbody> selfBody;
        Ref<Rigidbody> otherBody;
        bool trigger;
        Vec3 normal;
        Vec3 relativeVelocity;
    };
    static Key KeyOf(const ContactPair& p);
    static bool StillTakesPart(const Ref<Collider>& c, uint64_t id);
    // Calls every receiver of `self`'s side about `other`; false when the
    // pair fell apart during the calls.
    bool Deliver(Engine& engine, const Begin& b, bool selfSide);

    std::vector<Key> touching_;  // sorted
    std::vector<Key> next_;
    std::vector<Begin> begins_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace prism
