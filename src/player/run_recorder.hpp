#pragma once
// Records what decides the run of its scene, or plays a recorded run back.
// It wakes first in a game scene, before anything there draws a random
// number, and then:
//   recording: notes the random source's state and the fixed-step phase;
//   playing (a replay was handed to PlayNext): puts both back as the replay
//   has them, so the scene starts exactly as the recorded one did.
// Every fixed step the input controller passes its request through Step:
// recording keeps it, playing replaces it with the recorded one, so a
// replayed run goes through the same engine and the same player code.
// At Over the recording is finished; the run's screen hands the score to
// Keep, which stores it as the scene's last (and maybe best) run.
// In the checkpoint scene the run is a level's, started from the selection
// screen long after the scene woke: there the recorder waits for StartLevel
// and does both then, and only the level's steps are recorded.
#include <optional>
#include <string>

#include "app/game_controller.hpp"
#include "app/replay.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "player/input_controller.hpp"

namespace prism {

class RunRecorder : public Component {
public:
    // Steps reserved at the start: a long run records without allocating.
    static constexpr std::size_t RESERVED_RUNS = 4096;

    static RunRecorder* Instance() { return instance.Get(); }
    // The next game scene that wakes plays this run instead of the player's input.
    static void PlayNext(Replay replay);
    static void ForgetPlayNext();
    // The last run recorded in this process, finished or cut short by
    // leaving its scene; none before the first.
    static const std::optional<Replay>& LastRecorded();
    static void ForgetProcessState();

    // The checkpoint level the scene plays; Replay::NO_LEVEL in an endless scene.
    int32_t level = Replay::NO_LEVEL;
    // Set before the scene wakes: the run starts at StartLevel, not at Awake.
    bool waitsForLevel = false;

    bool IsPlaying() const { return playing; }
    const Replay& replay() const { return replay_; }
    // Recorded steps so far (recording) or played (playing).
    uint64_t StepsDone() const { return steps; }
    // Whether the recorded requests of a played run are all used.
    bool PlaybackEnded() const;

    // Whether a run is recorded or played: from Awake, or from StartLevel
    // where the recorder waits for a level.
    bool HasRun() const { return running; }
    // A waiting recorder's run starts here, with the level of that label:
    // recording notes the random source and the step phase as they are,
    // playing puts them back. Call it before the level draws a random number.
    void StartLevel(int32_t label);

    // The request of this fixed step: `live` recorded, or the recorded one played.
    InputController::InputData Step(InputController::InputData live);
    // The run's score as its screen settled it: stored with the run (a
    // played run is not stored again).
    void Keep(int score);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState currentState);
    void Finish();
    void BeginRun();

    static inline Ref<RunRecorder> instance;
    Replay replay_;
    std::optional<ReplayCursor> cursor;
    bool playing = false;
    bool finished = false;
    bool running = false;
    uint64_t steps = 0;
    Ref<GameController> gameController;
};

}  // namespace prism
