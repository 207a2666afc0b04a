// prismrun-leaderboard: a server for the web leaderboard protocol. Exit
// codes: 0 stopped by SIGTERM or SIGINT after finishing its requests (or
// --help, --new-board), 2 bad command line, 1 failure (boards file, database,
// address).
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "leaderboard/board_codes.hpp"
#include "leaderboard/boards_file.hpp"
#include "leaderboard/database_name.hpp"
#include "leaderboard/http_front.hpp"
#include "leaderboard/leaderboard_service.hpp"
#include "leaderboard/rate_limiter.hpp"
#include "leaderboard/server_log.hpp"
#include "leaderboard/server_options.hpp"
#include "leaderboard/storage.hpp"
#include "app/replay_codec.hpp"
#include "leaderboard/replay_verifier.hpp"
#include "platform/core/content_path.hpp"
#include "scenes/headless_replay.hpp"

namespace {
using namespace prism::leaderboard;

// Signals reach one thread that asks the server to stop; SIGUSR1 only wakes
// it when the server ended for another reason.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        // A client that hangs up while it is answered must not end the server.
        signal(SIGPIPE, SIG_IGN);
    }
    void Watch(HttpFront& front, ServerLog& log) {
        watcher = std::thread([this, &front, &log] {
            int received = 0;
            sigwait(&set, &received);
            if (received == SIGUSR1) return;
            log.Line(std::string("stopping (") + (received == SIGTERM ? "SIGTERM" : "SIGINT") +
                     "): finishing the requests in flight");
            front.Stop();
        });
    }
    ~StopSignals() {
        if (!watcher.joinable()) return;
        pthread_kill(watcher.native_handle(), SIGUSR1);
        watcher.join();
    }

private:
    sigset_t set;
    std::thread watcher;
};

// Each connection holds a descriptor; the soft limit (often 1024) would
// refuse connections long before the workers run out.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string ShownHost(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

int Serve(const ServerOptions& options) {
    std::string boardsFile = options.boards ? *options.boards : prism::ContentDir() + "/social/boards.json";
    auto boards = ReadBoardsFile(boardsFile);
    std::string db = options.db ? *options.db : DefaultDatabasePath();
    // Before any thread starts, so every thread inherits the blocked signals.
    StopSignals signals;
    ServerLog log;
    RaiseDescriptorLimit();
    auto storage = OpenStorage(db, boards);
    log.Line("boards: " + std::to_string(boards.size()) + " from " + boardsFile + "; database: " + ShownDatabase(db));

    LeaderboardService service(boards, *storage, log);
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    ReplayVerifier verifier({"/proc/self/exe", options.verifyWorkers ? options.verifyWorkers : cores,
                             options.verifyQueue});
    service.SetVerifier(&verifier);
    RateLimiter limiter(options.rateLimit);
    HttpFront front(service, limiter, log, {options.host, options.port, options.workers, options.web});
    int port = front.Bind();
    std::printf("listening on http://%s:%d/\n", ShownHost(options.host).c_str(), port);
    std::fflush(stdout);
    signals.Watch(front, log);
    front.Serve();
    storage.reset();
    log.Line("stopped; database closed");
    return 0;
}

}  // namespace

// The child a ReplayVerifier starts: plays the replay on stdin with the
// game's own code and answers on stdout.
int VerifyReplay() {
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        bytes.append(buffer, n);
        if (bytes.size() > ReplayVerifier::MAX_REPLAY_BYTES) {
            std::printf("refused the replay is larger than %zu bytes\n", ReplayVerifier::MAX_REPLAY_BYTES);
            return 0;
        }
    }
    try {
        const prism::Replay replay = prism::ReplayCodec::Decode(bytes);
        if (replay.Steps() > ReplayVerifier::MAX_REPLAY_STEPS) {
            std::printf("refused the run is longer than three hours\n");
            return 0;
        }
        const prism::ReplayOutcome outcome = prism::HeadlessReplay::Play(replay);
        if (!outcome.over) {
            std::printf("refused the run does not end\n");
            return 0;
        }
        std::printf("score %d\nscene %s\n", outcome.score, replay.scene.c_str());
    } catch (const prism::ReplayFormatError& e) {
        std::printf("refused %s\n", e.what());
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == ReplayVerifier::CHILD_FLAG) return VerifyReplay();
    try {
        ServerOptions options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(SERVER_USAGE, stdout);
            return 0;
        }
        if (options.newBoard) {
            BoardConfig board;
            board.title = *options.newBoard;
            board.publicCode = NewPublicCode();
            board.privateCode = NewPrivateCode();
            std::printf("%s\n", BoardJson(board).c_str());
            return 0;
        }
        return Serve(options);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "prismrun-leaderboard: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prismrun-leaderboard: %s\n", e.what());
        return 1;
    }
}
