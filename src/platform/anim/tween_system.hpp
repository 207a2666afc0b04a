#pragma once
// Runs the tweens of the engine once per frame, after the frame's updates,
// timed calls and routines (before LateUpdate and rendering).
//
// Timing: a tween's clock starts in the tween pass of the frame it was made
// in; that pass applies its start value (a tween of duration 0 with no delay
// completes right there, also when it was made by another tween's callback
// in the same pass). Every later pass advances it by the frame's scaled time
// (time scale 0 freezes it) or, if asked, unscaled time. A tween whose target
// was destroyed stops without a word and without calling back.
//
// Tweens live in reused slots: once made, running them allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/tween.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace prism {

// What a tween changes: `Begin` reads the start value when the tween starts,
// `Apply` writes the value at an eased progress (exactly the end value when
// `finished`).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased, bool finished) = 0;
};

class TweenSystem : public EngineSystem {
public:
    // Rounds of same-pass completions (callbacks starting zero-length tweens)
    // before the rest is left to the next frame.
    static constexpr int MAX_CHAIN_ROUNDS = 1000;

    // The running engine's tween system (added to it when missing).
    static TweenSystem& Current();

    // Starts a tween of `target` (its lifetime bounds the tween's).
    Tween Start(Object& target, std::unique_ptr<TweenDriver> driver, float duration);
    std::size_t ActiveCount() const;
    // Kills every tween of `target`; returns how many there were.
    int KillTweensOf(const Object& target, bool complete = false);

    void AfterUpdate() override;

private:
    friend class Tween;
    struct Entry {
        uint64_t serial = 0;
        bool alive = false;
        bool stepped = false;
        bool begun = false;
        bool unscaled = false;
        Ease ease = DEFAULT_EASE;
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        Ref<Object> target;
        std::unique_ptr<TweenDriver> driver;
        std::function<void()> onComplete;
    };
    Entry* Find(uint32_t slot, uint64_t serial);
    void Step(uint32_t slot, float dt);
    // Ends a tween; with `complete`, applies the end value and calls back.
    void Finish(uint32_t slot, bool complete);
    void Release(Entry& e, uint32_t slot);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> fresh_;
    std::vector<uint32_t> round_;
    bool running_ = false;
};

}  // namespace prism
