/*
 * Plays keyframe clips on an object and the objects below it, started by named triggers or
 * directly by Play. SetTrigger logs the name and queues its id; the next Step consumes the queued
 * ids that name a clip and hands the last of them to StartClip, which resolves the curves to
 * bindings and applies time 0. Otherwise Step advances time_ and lets Sample write the curve
 * values. bindings_ runs parallel to the curves of the playing clip, so both must change together.
 * playing_ is -1 while nothing runs, whereas last_ keeps the latest clip.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/graphic.hpp"

namespace prism {

namespace {
bool IsRotation(AnimatedProperty p) {
    return p == AnimatedProperty::LocalEulerAnglesX || p == AnimatedProperty::LocalEulerAnglesY ||
           p == AnimatedProperty::LocalEulerAnglesZ;
}
}  // namespace

int Animator::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip.name == name) return int(i);
    return -1;
}

void Animator::AddClip(AnimationClip clip) {
    std::size_t curves = clip.curves.size();
    ClipEntry entry{std::move(clip), std::vector<bool>(curves, false)};
    if (int i = FindClip(entry.clip.name); i >= 0) {
        // A replaced clip keeps its index, so playing_ and last_ stay in range. Its bindings match
        // the old curves by position, though, so it is stopped before the swap.
        if (playing_ == i || last_ == i) Stop();
        clips_[std::size_t(i)] = std::move(entry);
    } else {
        clips_.push_back(std::move(entry));
    }
    // Starting any clip later fills bindings within this capacity.
    bindings_.reserve(std::max(bindings_.capacity(), curves));
}

// Ids are indexes into names_. No name is removed, so an id in pending_ and a view in the log stay
// valid.
uint32_t Animator::Intern(std::string_view name) {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return uint32_t(i);
    names_.emplace_back(name);
    // A name is pending at most once: with room for every name known, setting
    // a trigger later never grows the pending list.
    pending_.reserve(names_.size());
    return uint32_t(names_.size() - 1);
}

void Animator::SetTrigger(std::string_view name) {
    uint32_t id = Intern(name);
    if (log_.capacity() < MAX_TRIGGER_RECORDS) log_.reserve(MAX_TRIGGER_RECORDS);
    if (log_.size() >= MAX_TRIGGER_RECORDS) {
        // At 4096 records the oldest 2048 go in one erase, so the shift is not paid again at each
        // trigger.
        const std::size_t half = MAX_TRIGGER_RECORDS / 2;
        log_.erase(log_.begin(), log_.begin() + std::ptrdiff_t(half));
        dropped_ += half;
    }
    log_.push_back({names_[id], Time::fixedStepCount(), Time::frameCount()});
    if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) pending_.push_back(id);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(pending_, [&](uint32_t id) { return names_[id] == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    for (uint32_t id : pending_)
        if (names_[id] == name) return true;
    return false;
}

const std::string& Animator::currentClip() const {
    static const std::string NONE;
    return last_ >= 0 ? clips_[std::size_t(last_)].clip.name : NONE;
}

bool Animator::Play(std::string_view clipName) {
    int i = FindClip(clipName);
    if (i < 0) return false;
    StartClip(i);
    return true;
}

// Leaves last_ and the animated values alone, so currentClip still names the clip.
void Animator::Stop() {
    playing_ = -1;
    bindings_.clear();
}

void Animator::StartClip(int clip) {
    playing_ = last_ = clip;
    time_ = 0;
    ClipEntry& entry = clips_[std::size_t(clip)];
    bindings_.clear();
    for (std::size_t c = 0; c < entry.clip.curves.size(); ++c) {
        const AnimationCurve& curve = entry.clip.curves[c];
        GameObject* target = curve.path.empty() ? &gameObject() : gameObject().Find(curve.path);
        Graphic* graphic = target && curve.property == AnimatedProperty::Alpha ? target->GetComponent<Graphic>() : nullptr;
        bool missing = !target || (curve.property == AnimatedProperty::Alpha && !graphic);
        if (missing && !entry.reported[c]) {
            entry.reported[c] = true;
            Log::Warning(Describe() + ": clip \"" + entry.clip.name + "\" animates " +
                         (target ? "the alpha of " + curve.path + ", which has no Text or Image"
                                 : "a missing object \"" + curve.path + "\""));
        }
        // A curve without a target still gets a binding, with a null object, to keep positions
        // aligned with the curves; its owner of -1 matches no index.
        Binding binding{missing ? nullptr : target, graphic, -1, {}};
        if (!missing && IsRotation(curve.property)) {
            // Starts as its own owner, then yields to an earlier owner on the same object. With X
            // and Y curves on A and a Z curve on B, the owners are 0, 0 and 2.
            binding.rotationOwner = int(bindings_.size());
            for (std::size_t b = 0; b < bindings_.size(); ++b)
                if (bindings_[b].rotationOwner == int(b) && bindings_[b].object.Get() == target) {
                    binding.rotationOwner = int(b);
                    break;
                }
            binding.eulerAngles = target->transform().localEulerAngles();
        }
        bindings_.push_back(binding);
    }
    Sample();
}

Vec3& Animator::RotationOf(std::size_t curve) {
    return bindings_[std::size_t(bindings_[curve].rotationOwner)].eulerAngles;
}

void Animator::Sample() {
    const AnimationClip& clip = clips_[std::size_t(playing_)].clip;
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        GameObject* target = bindings_[c].object.Get();
        if (!target) continue;
        const AnimationCurve& curve = clip.curves[c];
        float v = curve.Evaluate(time_);
        Transform& t = target->transform();
        switch (curve.property) {
            case AnimatedProperty::LocalPositionX: t.localPosition.x = v; break;
            case AnimatedProperty::LocalPositionY: t.localPosition.y = v; break;
            case AnimatedProperty::LocalPositionZ: t.localPosition.z = v; break;
            case AnimatedProperty::LocalScaleX: t.localScale.x = v; break;
            case AnimatedProperty::LocalScaleY: t.localScale.y = v; break;
            case AnimatedProperty::LocalScaleZ: t.localScale.z = v; break;
            // Angles are only gathered here; the loop below turns each object once, after all its
            // axes are in.
            case AnimatedProperty::LocalEulerAnglesX: RotationOf(c).x = v; break;
            case AnimatedProperty::LocalEulerAnglesY: RotationOf(c).y = v; break;
            case AnimatedProperty::LocalEulerAnglesZ: RotationOf(c).z = v; break;
            case AnimatedProperty::Alpha:
                if (Graphic* g = bindings_[c].graphic.Get()) g->color.a = v;
                break;
            case AnimatedProperty::Active:
                if (target->activeSelf() != (v > 0.5f)) target->SetActive(v > 0.5f);
                break;
        }
    }
    for (std::size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].rotationOwner == int(b))
            if (GameObject* target = bindings_[b].object.Get())
                target->transform().localRotation = Quat::Euler(bindings_[b].eulerAngles);
}

void Animator::Step(float dt) {
    int started = -1;
    for (std::size_t i = 0; i < pending_.size();) {
        int clip = FindClip(names_[pending_[i]]);
        // Names without a clip stay queued, and erasing shifts the next id into place i. For Run,
        // Foo, Jump with clips Run and Jump, Jump starts and Foo remains.
        if (clip < 0) {
            ++i;
            continue;
        }
        if (clips_[std::size_t(clip)].clip.restartOnTrigger || clip != last_) started = clip;
        pending_.erase(pending_.begin() + std::ptrdiff_t(i));
    }
    if (started >= 0) {
        StartClip(started);
        // time_ stays 0, so this pass shows the first frame.
        return;
    }
    if (playing_ < 0) return;
    const AnimationClip& clip = clips_[std::size_t(playing_)].clip;
    float length = clip.Length();
    time_ += dt;
    bool ended = false;
    // With length 1, time 0.9 and dt 0.3, a loop wraps to 0.2 and other clips clamp to 1. A loop
    // of length 0 ends too, since fmod by 0 gives NaN.
    if (time_ >= length) {
        if (clip.loop && length > 0)
            time_ = std::fmod(time_, length);
        else {
            time_ = length;
            ended = true;
        }
    }
    Sample();
    if (!ended) return;
    // Cleared before the lookup, so an unknown next leaves the last frame held. A found one starts
    // at 0 in this pass; time past the end is dropped.
    playing_ = -1;
    if (!clip.next.empty())
        if (int next = FindClip(clip.next); next >= 0) StartClip(next);
}

void Animator::OnEnable() { AnimatorSystem::Current().Add(*this); }

void Animator::OnDisable() {
    // GetSystem, unlike Current, adds no system just to remove from it.
    if (auto* system = Engine::Current().GetSystem<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace prism
