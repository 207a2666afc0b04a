#pragma once
// Checks scores by playing their replays, off the request threads: a fixed
// pool of workers takes replays from a queue of bounded length, and each
// replay is played by a child process of the game's own code (the server
// program run with --verify-replay), so a run never shares the process's
// engine with another and a run that hangs is killed at its deadline.
// A replay that finds the queue full is not queued: the caller answers 429
// rather than falling behind.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace prism::leaderboard {

struct ReplayVerdict {
    // The queue was full; nothing was played.
    bool busy = false;
    // The score the run played to; none when it could not be played.
    std::optional<int> score;
    // The scene the run was played in.
    std::string scene;
    // Why the run could not be played (a broken replay, other content, no end).
    std::string problem;
};

class ReplayVerifier {
public:
    // What --verify-replay writes: "score N" then "scene NAME", or "refused WHY".
    static constexpr const char* CHILD_FLAG = "--verify-replay";
    static constexpr std::size_t MAX_REPLAY_BYTES = 64 * 1024;
    // Three hours of fixed steps: a longer run is not played (nor taken under require).
    static constexpr unsigned long long MAX_REPLAY_STEPS = 3ull * 3600 * 50;

    struct Settings {
        // The program that plays a replay given on its stdin with CHILD_FLAG.
        std::string program;
        std::size_t workers = 4;
        std::size_t queueLimit = 64;
        // A run that takes longer is killed and counts as not played.
        double timeoutSeconds = 30;
    };

    explicit ReplayVerifier(Settings settings);
    // Finishes the replays being played; those still queued are answered busy.
    ~ReplayVerifier();
    ReplayVerifier(const ReplayVerifier&) = delete;
    ReplayVerifier& operator=(const ReplayVerifier&) = delete;

    // Blocks until a worker has played it, or answers busy at once.
    ReplayVerdict Verify(std::string replay);

    // Reads a child's answer (exposed for tests).
    static ReplayVerdict ParseChildAnswer(const std::string& text);

private:
    struct Job {
        std::string replay;
        std::promise<ReplayVerdict> verdict;
    };
    void Work();
    ReplayVerdict Play(const std::string& replay) const;

    Settings settings;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace prism::leaderboard
