#pragma once
// An animation controller driven by named triggers.
//
// Every trigger set is recorded, in order, with the engine's fixed-step and
// frame counts at that moment (`triggerLog()`), whether or not anything
// answers it. A set trigger stays set until a clip consumes it or
// ResetTrigger clears it. Clips are registered by name; in the animation pass
// after the frame's updates, each set trigger that names a clip starts that
// clip from its beginning (the last one set wins) and is consumed. A playing
// clip advances on scaled time (unscaled with `useUnscaledTime`); a looping
// clip wraps, any other holds its last frame and stops, or starts the clip
// it names as `next`. A clip with `restartOnTrigger` off is not started again
// by its trigger while it is the current clip.
//
// Rotation curves start from the object's rotation when the clip starts, so
// a clip turning about one axis keeps the others.
//
// Curve targets are looked up when a clip starts; a curve whose object (or,
// for alpha, whose Text or Image) is missing is skipped with one warning.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Graphic;

class Animator : public Component {
public:
    struct TriggerRecord {
        std::string_view name;
        int64_t fixedStep;
        int64_t frame;
    };
    // The record keeps at most this many triggers: when full, the oldest half
    // is dropped (and counted), so a reader following it by index subtracts
    // `droppedTriggerRecords()`. Its room is taken whole at the first
    // trigger, so that recording never allocates again during play.
    static constexpr std::size_t MAX_TRIGGER_RECORDS = 4096;

    bool useUnscaledTime = false;

    // Registers (or replaces) a clip under its name.
    void AddClip(AnimationClip clip);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    const SlabVector<TriggerRecord>& triggerLog() const { return log_; }
    std::size_t droppedTriggerRecords() const { return dropped_; }
    // Starts a fresh record.
    void ClearTriggerLog() {
        log_.clear();
        dropped_ = 0;
    }

    // Starts a clip now, from its beginning; false when there is no such clip.
    bool Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }
    // The clip playing or last played (empty before any).
    const std::string& currentClip() const;

    // The animation pass (AnimatorSystem).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ClipEntry {
        AnimationClip clip;
        std::vector<bool> reported;  // per curve: a missing target was logged
    };
    struct Binding {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
        // Rotation curves of one object are composed together: each writes
        // its angle into the first such binding of the object, which turns it.
        int rotationOwner = -1;
        Vec3 eulerAngles;
    };
    int FindClip(std::string_view name) const;
    uint32_t Intern(std::string_view name);
    void StartClip(int clip);
    void Sample();
    // The angles the rotation curve `curve` writes into.
    Vec3& RotationOf(std::size_t curve);

    std::vector<ClipEntry> clips_;
    std::vector<Binding> bindings_;
    // Trigger names, interned so records can point at them (a deque never moves its strings).
    // They and the record live in the object slab: the first triggers come
    // during play.
    std::deque<SlabString, SlabAllocator<SlabString>> names_;
    SlabVector<uint32_t> pending_;
    SlabVector<TriggerRecord> log_;
    std::size_t dropped_ = 0;
    int playing_ = -1;
    int last_ = -1;
    float time_ = 0;
};

}  // namespace prism
