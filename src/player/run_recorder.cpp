/*
 * Captures the inputs and starting conditions of a run, or feeds a saved run back in their place.
 * The queued replay and the last recording live in function-local statics, so they outlast the
 * scene and its recorder. Awake takes the queued replay, BeginRun saves or restores the starting
 * state, and Step then handles one request per call until Finish. A recorder that waits for a
 * level begins in StartLevel, and until then Step hands the live input through untouched.
 */
#include "player/run_recorder.hpp"

#include <stdexcept>
#include <utility>

#include "app/content_version.hpp"
#include "app/replay_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {

std::optional<Replay>& QueuedReplay() {
    static std::optional<Replay> queued;
    return queued;
}

std::optional<Replay>& Recorded() {
    static std::optional<Replay> recorded;
    return recorded;
}

}  // namespace

void RunRecorder::PlayNext(Replay replay) { QueuedReplay() = std::move(replay); }

void RunRecorder::ForgetPlayNext() { QueuedReplay().reset(); }

const std::optional<Replay>& RunRecorder::LastRecorded() { return Recorded(); }

void RunRecorder::ForgetProcessState() {
    QueuedReplay().reset();
    Recorded().reset();
}

void RunRecorder::Awake() {
    if (instance.Get() && instance.Get() != this)
        Log::Warning(Describe() + ": a second run recorder in the scene; the last one woken records");
    instance = this;
    if (std::optional<Replay>& queued = QueuedReplay()) {
        replay_ = std::move(*queued);
        // Moving the value out leaves the optional engaged, so without this reset the next
        // recorder to wake would play an emptied replay.
        queued.reset();
        playing = true;
        cursor.emplace(replay_);
    }
    if (!waitsForLevel) BeginRun();
}

void RunRecorder::BeginRun() {
    running = true;
    auto& time = Engine::Current().time;
    // Playing returns before anything is noted below, so the loaded replay keeps its own content
    // hash, random state and scene name.
    if (playing) {
        Random::SetState(replay_.randomState);
        time.fixedAccumulator = replay_.stepPhase;
        return;
    }
    replay_.contentHash = ContentVersion::Hash();
    replay_.randomState = Random::GetState();
    replay_.stepPhase = time.fixedAccumulator;
    replay_.scene = gameObject().scene() ? gameObject().scene()->name() : std::string();
    replay_.runs.reserve(RESERVED_RUNS);
}

void RunRecorder::StartLevel(int32_t label) {
    if (!waitsForLevel || running) throw std::logic_error(Describe() + ": a level starts once, in a scene that waits for it");
    level = label;
    if (playing && replay_.level != label)
        throw std::logic_error(Describe() + ": the replay is of level " + std::to_string(replay_.level) + ", not " +
                               std::to_string(label));
    if (!playing) replay_.level = label;
    BeginRun();
}

void RunRecorder::Start() {
    if (!waitsForLevel) replay_.level = level;
    // The frame time the run is played at, as the first frame of the scene has it.
    if (!playing) replay_.frameDt = Time::unscaledDeltaTime();
    GameController* gc = GameController::Instance();
    if (!gc) throw NullReferenceError(Describe() + " needs the scene's GameController");
    gc->onGameStateChanged.Add(this, &RunRecorder::OnGameStateChanged);
    gameController = gc;
}

bool RunRecorder::PlaybackEnded() const { return !cursor || cursor->AtEnd(); }

InputController::InputData RunRecorder::Step(InputController::InputData live) {
    // Requests before the start or after the end are neither counted nor stored, so the step count
    // covers the run alone.
    if (finished || !running) return live;
    ++steps;
    if (playing) {
        const ReplayRequest r = cursor->Next();
        return {r.swipe, r.click};
    }
    replay_.Append({int8_t(live.swipe), int8_t(live.click)});
    return live;
}

void RunRecorder::OnGameStateChanged(GameController&, GameController::GameState,
                                     GameController::GameState currentState) {
    if (currentState == GameController::GameState::Over && running) Finish();
}

void RunRecorder::Finish() {
    // Both the Over state and Keep can lead here; only the first call has an effect.
    if (finished) return;
    finished = true;
    if (!playing) Recorded() = replay_;
}

void RunRecorder::Keep(int score) {
    if (playing || !running) return;
    // When Over has already finished the run this does nothing, and the recording published then
    // has no score yet, hence the second copy below once the score is set.
    Finish();
    replay_.score = score;
    Recorded() = replay_;
    ReplayStore::Keep(replay_);
}

// Without the test on steps, leaving a scene before its first step would replace the previous
// recording with an empty one.
void RunRecorder::OnDestroy() {
    // A run left before its end is still the last one recorded.
    if (!playing && !finished && steps > 0) Recorded() = replay_;
    if (auto* gc = gameController.Get()) gc->onGameStateChanged.Remove(this, &RunRecorder::OnGameStateChanged);
}

}  // namespace prism
