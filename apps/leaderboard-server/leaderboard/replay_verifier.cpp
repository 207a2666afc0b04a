/*
 * Plays replays in child processes on a fixed set of worker threads. Verify queues a job and
 * blocks on its future; Work takes jobs off the queue, runs Play and fulfils the promise. Play
 * feeds the replay to the child's stdin, collects its stdout until end of file or the deadline,
 * and hands the text to ParseChildAnswer. The mutex guards the queue and the stopping flag.
 */
#include "leaderboard/replay_verifier.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

extern char** environ;

namespace prism::leaderboard {
namespace {

// Output beyond this is still read but dropped, so a talkative child does not block on a full
// pipe.
constexpr std::size_t MAX_ANSWER_BYTES = 4096;

ReplayVerdict Problem(std::string why) {
    ReplayVerdict verdict;
    verdict.problem = std::move(why);
    return verdict;
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

}  // namespace

ReplayVerifier::ReplayVerifier(Settings s) : settings(std::move(s)) {
    // Without a worker, a queued Verify would wait for ever.
    if (settings.workers == 0) settings.workers = 1;
    for (std::size_t i = 0; i < settings.workers; ++i) workers.emplace_back([this] { Work(); });
}

ReplayVerifier::~ReplayVerifier() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Callers are blocked on these futures; dropping the promises unanswered would make their
        // get() throw.
        for (Job& job : queue) {
            ReplayVerdict busy;
            busy.busy = true;
            job.verdict.set_value(busy);
        }
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
}

ReplayVerdict ReplayVerifier::Verify(std::string replay) {
    std::future<ReplayVerdict> verdict;
    {
        std::lock_guard lock(mutex);
        if (stopping || queue.size() >= settings.queueLimit) {
            ReplayVerdict busy;
            busy.busy = true;
            return busy;
        }
        queue.push_back({std::move(replay), {}});
        // Taken under the lock, before a worker can move the job out of the queue.
        verdict = queue.back().verdict.get_future();
    }
    wake.notify_one();
    return verdict.get();
}

void ReplayVerifier::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // The wait ended with nothing queued, which only happens when stopping.
            if (queue.empty()) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        try {
            job.verdict.set_value(Play(job.replay));
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the whole process, so it becomes
            // the job's answer.
            job.verdict.set_value(Problem(std::string("the replay could not be played: ") + e.what()));
        }
    }
}

ReplayVerdict ReplayVerifier::Play(const std::string& replay) const {
    int toChild[2], fromChild[2];
    // Close-on-exec keeps children started by other workers from inheriting these ends; a stray
    // copy of the write end would keep this child from seeing the end of its input. The dup2
    // copies on 0 and 1 do not carry the flag and survive the exec.
    if (pipe2(toChild, O_CLOEXEC) != 0) return Problem(std::string("pipe: ") + std::strerror(errno));
    Fd childIn{toChild[0]}, writeEnd{toChild[1]};
    if (pipe2(fromChild, O_CLOEXEC) != 0) return Problem(std::string("pipe: ") + std::strerror(errno));
    Fd readEnd{fromChild[0]}, childOut{fromChild[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, childOut.fd, 1);
    std::string program = settings.program;
    std::string flag = CHILD_FLAG;
    char* argv[] = {program.data(), flag.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return Problem("cannot start " + program + ": " + std::strerror(spawned));
    childIn.Close();
    // While the parent held its own copy of the child's output end, the read below would never
    // reach end of file.
    childOut.Close();

    // The child reads all of its input before it writes, so writing first cannot block for ever.
    signal(SIGPIPE, SIG_IGN);
    for (std::size_t at = 0; at < replay.size();) {
        const ssize_t n = write(writeEnd.fd, replay.data() + at, replay.size() - at);
        if (n < 0 && errno == EINTR) continue;
        // A child that quit early makes the write fail; whatever it answered is still read below.
        if (n <= 0) break;
        at += std::size_t(n);
    }
    // End of file tells the child that the replay is complete.
    writeEnd.Close();

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(settings.timeoutSeconds);
    std::string answer;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{readEnd.fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        // A poll that timed out goes back to the deadline check at the top, which ends the loop.
        if (ready <= 0) continue;
        char buffer[512];
        const ssize_t n = read(readEnd.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (answer.size() < MAX_ANSWER_BYTES) answer.append(buffer, std::size_t(n));
    }
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    // Reaps the child, killed or not, so that it does not stay behind as a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return Problem("the run did not end within " + std::to_string(int(settings.timeoutSeconds)) + " s");
    return ParseChildAnswer(answer);
}

// A "refused" line wins even after a score. "score abc" is reported as malformed, while "score
// 12x" leaves the score unset because only two of its three characters were used.
ReplayVerdict ReplayVerifier::ParseChildAnswer(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    ReplayVerdict verdict;
    while (std::getline(in, line)) {
        if (line.rfind("score ", 0) == 0) {
            try {
                std::size_t used = 0;
                const int score = std::stoi(line.substr(6), &used);
                if (used == line.size() - 6) verdict.score = score;
            } catch (const std::exception&) {
                return Problem("the player answered a malformed score");
            }
        } else if (line.rfind("scene ", 0) == 0) {
            verdict.scene = line.substr(6);
        } else if (line.rfind("refused ", 0) == 0) {
            return Problem(line.substr(8));
        }
    }
    if (!verdict.score) return Problem("the run could not be played (the player gave no answer)");
    return verdict;
}

}  // namespace prism::leaderboard
