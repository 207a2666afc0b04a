/*
 * Advances live tweens in reused slots. Start fills a slot under a new serial, and AfterUpdate
 * calls Step, which runs the driver with the eased progress or hands a tween at its end to Finish.
 * Finish applies the end value, releases the slot and only then runs the callback. Drivers and
 * callbacks may start tweens and so move entries_, which is why code after such a call indexes the
 * vector again instead of keeping a reference.
 */
#include "platform/anim/tween_system.hpp"

#include <string>
#include <utility>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {
// Serials are unique across engines, so a handle never finds a stranger's tween.
uint64_t g_serial = 0;
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

TweenSystem& TweenSystem::Current() { return Engine::Current().GetOrAddSystem<TweenSystem>(); }

Tween TweenSystem::Start(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    // Written as a negation so that NaN is caught too.
    if (!(duration >= 0)) {
        Log::Warning("tween duration must be zero or more, got " + std::to_string(duration) + "; it completes at once");
        duration = 0;
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.serial = ++g_serial;
    e.alive = true;
    e.duration = duration;
    e.target = &target;
    e.driver = std::move(driver);
    // During a pass the new slot may lie behind the loop, so it is queued for the rounds that
    // follow.
    if (running_) fresh_.push_back(slot);
    return Tween(slot, e.serial);
}

TweenSystem::Entry* TweenSystem::Find(uint32_t slot, uint64_t serial) {
    if (slot >= entries_.size()) return nullptr;
    Entry& e = entries_[slot];
    return e.alive && e.serial == serial ? &e : nullptr;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.alive;
    return n;
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // The size is read again each turn, as a completion callback may add tweens. The slot is free
    // before that callback, so the first tween it starts takes this slot, which the loop has
    // passed.
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].alive || entries_[i].target.Get() != &target) continue;
        Finish(i, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::AfterUpdate() {
    running_ = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.alive) continue;
        // The first pass adds no time, so a tween without a delay shows its start value there.
        float dt = !e.stepped ? 0.0f : e.unscaled ? unscaled : scaled;
        e.stepped = true;
        Step(i, dt);
    }
    // Tweens made by callbacks in this pass, in slots the loop had passed already.
    for (int rounds = 0; !fresh_.empty(); ++rounds) {
        if (rounds == MAX_CHAIN_ROUNDS) {
            Log::Error("tweens keep completing within one frame; the rest waits for the next frame");
            // The dropped slots stay alive and unstepped, so the next pass finds them in its main
            // loop.
            fresh_.clear();
            break;
        }
        round_.swap(fresh_);
        fresh_.clear();
        for (uint32_t slot : round_) {
            Entry& e = entries_[slot];
            if (!e.alive || e.stepped) continue;
            e.stepped = true;
            Step(slot, 0);
        }
    }
    running_ = false;
}

void TweenSystem::Step(uint32_t slot, float dt) {
    Entry& e = entries_[slot];
    Object* target = e.target.Get();
    if (!target || target->IsDestroying()) {
        Release(e, slot);
        return;
    }
    e.elapsed += dt;
    if (e.elapsed + TIME_EPSILON < e.delay) return;
    // With delay 0.5, duration 2 and elapsed 1, progress is 0.25. Without a duration it is 1 as
    // soon as the delay is over.
    float progress = e.duration > 0 ? float((e.elapsed - e.delay) / e.duration) : 1.0f;
    // Frame times summed in floating point may fall a hair short of the duration.
    if (progress + TIME_EPSILON >= 1) {
        Finish(slot, true);
        return;
    }
    // The driver stays put if user code run by it adds tweens and moves the entries.
    TweenDriver* driver = e.driver.get();
    bool begin = !e.begun;
    e.begun = true;
    const float eased = Evaluate(e.ease, progress);
    bool failed = true;
    Engine::Current().Guard(dynamic_cast<Component*>(target), "tween", [&] {
        if (begin) driver->Begin();
        driver->Apply(eased, false);
        failed = false;
    });
    // Still true when Begin or Apply did not run to its end, so a failing tween is dropped without
    // its callback.
    if (failed) Release(entries_[slot], slot);
}

void TweenSystem::Finish(uint32_t slot, bool complete) {
    Entry& e = entries_[slot];
    Component* owner = dynamic_cast<Component*>(e.target.Get());
    std::function<void()> callback;
    if (complete) {
        TweenDriver* driver = e.driver.get();
        // A tween killed during its delay has not begun, so Begin must come first here.
        bool begin = !e.begun;
        e.begun = true;
        bool applied = false;
        Engine::Current().Guard(owner, "tween", [&] {
            if (begin) driver->Begin();
            driver->Apply(1, true);
            applied = true;
        });
        if (applied) callback = std::move(entries_[slot].onComplete);
    }
    Release(entries_[slot], slot);
    // Last: the callback may start tweens, which can move the entries.
    if (callback) Engine::Current().Guard(owner, "tween completion", callback);
}

// Clearing alive makes Find reject old handles at once; the new serial does so after the slot is
// reused.
void TweenSystem::Release(Entry& e, uint32_t slot) {
    e.alive = false;
    e.driver.reset();
    e.onComplete = nullptr;
    e.target.Reset();
    free_.push_back(slot);
}

}  // namespace prism
