#pragma once
// A scene played by the autoplay on an engine of its own, headless, with a
// fresh memory store, a seeded random source and a fixed frame time: the run
// that benchmarks and tests measure. The shared objects are made first, as
// after a normal start.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/engine.hpp"
#include "autoplay/autoplay_level_pick.hpp"
#include "autoplay/sim_autoplay.hpp"

namespace prism {

class PlayerController;
class ScriptedInput;

class AutoplayRun {
public:
    // Throws std::invalid_argument for a scene that is not registered.
    AutoplayRun(const std::string& scene, uint64_t seed, float frameDt = 1.0f / 60);

    // In the checkpoint scene: play the level with this label, started from
    // the selection screen as soon as it is up.
    void PointAtLevel(std::string label) { levelPick_.emplace(std::move(label)); }
    const std::optional<AutoplayLevelPick>& LevelPick() const { return levelPick_; }

    // The autoplay's look and press, then one frame.
    void Frame();
    // Frames until `seconds` more of game time have passed.
    void RunSeconds(double seconds);

    Engine& GetEngine() { return engine_; }
    SimAutoplay& Autoplay() { return autoplay_; }
    float frameDt() const { return frameDt_; }
    // The scene's player, or null.
    PlayerController* Player() const;

private:
    Engine engine_;
    ScriptedInput& input_;
    SimAutoplay autoplay_;
    std::optional<AutoplayLevelPick> levelPick_;
    float frameDt_;
};

}  // namespace prism
