#pragma once
// Runs the prismrun-leaderboard program itself (the one built beside this
// library), as scripts, tests and the benchmark do: waits for its
// "listening on http://HOST:PORT/" line, keeps its log (stderr) in a file,
// and stops it with SIGTERM or SIGKILL.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

namespace prism::leaderboard {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Settings put into the program's environment, "NAME=VALUE".
using Environment = std::vector<std::string>;

// Runs the program to its end (at most `seconds`, then it is killed).
ProgramRun RunProgram(const std::vector<std::string>& args, const Environment& env = {}, double seconds = 20);

class ServerProcess {
public:
    // Starts the program; Started() tells whether it printed its listening line.
    ServerProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                  const Environment& env = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Started() const { return port > 0; }
    int Port() const { return port; }
    const std::string& FirstLine() const { return firstLine; }
    std::string Log() const;

    // Sends the signal and waits: the exit code, or -signal when killed by one.
    int Stop(int signal);

    // A client of this server that sends paths exactly as given.
    httplib::Client Client() const;

private:
    pid_t pid = -1;
    int port = 0;
    std::string firstLine;
    std::filesystem::path logFile;
};

// A GET of `target`; status -1 when no answer came.
struct HttpReply {
    int status = -1;
    std::string body;
    httplib::Headers headers;
};
HttpReply HttpGet(httplib::Client& client, const std::string& target);

}  // namespace prism::leaderboard
