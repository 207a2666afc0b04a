#pragma once
// A handle to a running tween (see tweens.hpp for making one). Handles are
// small values; one whose tween has finished, was killed or whose engine is
// gone reads inactive and ignores every call.
#include <cstdint>
#include <functional>

#include "platform/anim/ease.hpp"

namespace prism {

class Tween {
public:
    Tween() = default;

    // Running, or waiting out its delay.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; its start value is taken when it starts.
    Tween& SetDelay(float seconds);
    // Runs on unscaled time, so it goes on while the game is paused.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Called once, after the end value has been applied. Not called when the
    // tween is killed without completing or its target is destroyed.
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween; with `complete`, first jumps to the end and calls back.
    void Kill(bool complete = false);

private:
    friend class TweenSystem;
    Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace prism
