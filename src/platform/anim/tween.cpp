/*
 * Forwards each handle call to the entry that its slot and serial find in the running engine's
 * TweenSystem, and does nothing when there is no engine, system or matching entry.
 */
#include "platform/anim/tween.hpp"

#include "platform/anim/tween_system.hpp"

namespace prism {
namespace {
// GetSystem rather than TweenSystem::Current, so a stale handle does not add a system.
TweenSystem* System() { return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr; }
}  // namespace

bool Tween::IsActive() const {
    TweenSystem* s = System();
    return s && s->Find(slot_, serial_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem* s = System())
        if (auto* e = s->Find(slot_, serial_)) e->ease = ease;
    return *this;
}

// A negative or NaN delay becomes 0, as neither is greater than 0.
Tween& Tween::SetDelay(float seconds) {
    if (TweenSystem* s = System())
        if (auto* e = s->Find(slot_, serial_)) e->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenSystem* s = System())
        if (auto* e = s->Find(slot_, serial_)) e->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenSystem* s = System())
        if (auto* e = s->Find(slot_, serial_)) e->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* s = System())
        if (s->Find(slot_, serial_)) s->Finish(slot_, complete);
}

}  // namespace prism
