/*
 * Turns a recording into the options of a sim run and adds the recording's facts to the report.
 * WithSimReplay decodes the file, checks it against the present content and rewrites the options
 * before the session uses them. The extension's Start hands the decoded run to RunRecorder before
 * the scene loads. Report then describes that same run, or fetches the one just recorded and
 * writes it to the file.
 */
#include "sim_replay.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/content_version.hpp"
#include "app/replay_codec.hpp"
#include "platform/core/time.hpp"
#include "player/run_recorder.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// A replayed run that has not reached Over this long after its last step never will.
constexpr double REPLAY_SLACK_SECONDS = 60;
// Long enough after Over for the game-over screen to settle the score.
constexpr double REPLAY_AFTER_OVER_SECONDS = 0.5;

// The last chunk is usually short: read then fails, but gcount is above zero, so its bytes are
// kept. Reading stops at most one buffer past MAX_BYTES, so a huge file cannot fill memory, yet
// the result still shows that it was too long.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SimUsageError("--replay: cannot read \"" + path + "\"");
    std::string bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, std::size_t(in.gcount()));
        if (bytes.size() > ReplayCodec::MAX_BYTES) break;
    }
    return bytes;
}

class ReplaySimExtension : public SimExtension {
public:
    void Start(SimSession& session) override;
    void Report(Json& report) override;

private:
    // Null until Start, and then the session's own options; Report adds nothing if Start never
    // ran.
    const SimOptions* options = nullptr;
};

void ReplaySimExtension::Start(SimSession& session) {
    options = &session.Options();
    if (options->replayed) RunRecorder::PlayNext(*options->replayed);
}

void ReplaySimExtension::Report(Json& report) {
    if (!options || (!options->record && !options->replayed)) return;
    Replay replay;
    std::string file;
    if (options->replayed) {
        replay = *options->replayed;
        file = *options->replay;
    } else {
        const RunRecorder* live = RunRecorder::Instance();
        // A recorder that is playing back, or has no run yet, is passed over for LastRecorded.
        if (live && !live->IsPlaying() && live->HasRun()) replay = live->replay();
        else if (RunRecorder::LastRecorded()) replay = *RunRecorder::LastRecorded();
        else throw std::runtime_error("--record: the run reached no game scene or level, so there is no run to record");
        file = *options->record;
        const std::string bytes = ReplayCodec::Encode(replay);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing flushes the buffer, so a write that fails only then still shows in the stream's
        // state.
        out.close();
        if (!out) throw std::runtime_error("--record: cannot write \"" + file + "\"");
    }
    report["replay"] = Json{{"file", file},
                            {"scene", replay.scene},
                            {"level", replay.level == Replay::NO_LEVEL ? Json(nullptr) : Json(replay.level)},
                            {"steps", replay.Steps()},
                            {"bytes", ReplayCodec::Encode(replay).size()},
                            {"contentVersion", ContentVersion::Text(replay.contentHash)},
                            {"recordedScore", replay.score == Replay::NO_SCORE ? Json(nullptr) : Json(replay.score)}};
}

}  // namespace

SimOptions WithSimReplay(SimOptions options) {
    if (!options.replay) return options;
    Replay replay;
    try {
        replay = ReplayCodec::Decode(ReadFile(*options.replay));
        ContentVersion::RequireSameContent(replay);
    } catch (const ReplayFormatError& e) {
        // Only format errors are reworded here; the SimUsageError from ReadFile passes through as
        // it is.
        throw SimUsageError("--replay \"" + *options.replay + "\": " + e.what());
    }
    options.scene = replay.scene;
    options.frameDt = replay.frameDt;
    options.untilOver = true;
    options.afterOver = std::max(options.afterOver, REPLAY_AFTER_OVER_SECONDS);
    // Needs the step count, so it comes before replay is moved from. With a fixed step of 0.02,
    // 3000 steps would give 60 + 60 = 120 seconds.
    options.seconds = double(replay.Steps()) * Time::FIXED_DELTA_TIME + REPLAY_SLACK_SECONDS;
    options.replayed = std::move(replay);
    return options;
}

std::unique_ptr<SimExtension> MakeReplaySimExtension() { return std::make_unique<ReplaySimExtension>(); }

}  // namespace prism
