#pragma once
// The sim's built-in player. Between frames it looks at the world ahead of
// the scene's player (AutoplayView), judges what to do (AutoplayPlanner) and
// presses A, D or Space on the scripted input device, exactly as a person's
// key press arrives: down and up before the next frame, no sooner after the
// previous press than the input controller's key guard accepts. It plays only
// while the game is on and the player runs or is in the air.
#include <cstdint>

#include "autoplay/autoplay_planner.hpp"
#include "autoplay/autoplay_view.hpp"
#include "platform/core/object.hpp"

namespace prism {

class InputController;
class PlayerController;
class ScriptedInput;

class SimAutoplay {
public:
    // The view reaches this far ahead of the player and this far behind.
    static constexpr float VIEW_AHEAD = 45;
    static constexpr float VIEW_BEHIND = 3;

    explicit SimAutoplay(ScriptedInput& input);

    // Call before every frame, with the frame time the frame will run.
    void BeforeFrame(float frameDt);

    // Keys pressed so far.
    int64_t presses() const { return presses_; }

private:
    void Follow(PlayerController& player);
    AutoplayRules Rules(const PlayerController& player) const;
    AutoplayBody Body(const PlayerController& player) const;
    // Fixed steps the coming frame runs before its frame updates read the keys.
    static int StepsBeforeKeysAreRead(float frameDt);

    ScriptedInput& input_;
    AutoplayView view_;
    AutoplayPlanner planner_;
    Ref<PlayerController> followed_;
    Ref<InputController> inputController_;
    // The x of lane 0, from where the player stood when first seen.
    float laneOriginX_ = 0;
    float lastGroundY_ = 0;
    // Extra fixed steps between the input controller's hand-over and the player acting on it.
    int handOverSteps_ = 0;
    int framesSincePress_ = 1 << 20;
    int64_t presses_ = 0;
};

}  // namespace prism
