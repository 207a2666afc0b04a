/*
 * Runs the server program as a child process, either to its end with its output collected or in
 * the background until stopped, and sends it HTTP requests. Spawn forks and executes for both:
 * RunProgram reads stdout until it closes or time runs out, while ServerProcess reads up to the
 * first line to learn the port. A ServerProcess owns its child, and Stop both signals and reaps
 * it.
 */
#include "load/server_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>


namespace prism::leaderboard {
namespace {
using Clock = std::chrono::steady_clock;

// The pointers lead into args, so args must outlive the result and stay unchanged. execve finds
// the end of the list by the closing null.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Starts the program with stdout on a pipe (returned) and stderr on `errFile`.
pid_t Spawn(const std::vector<std::string>& args, const Environment& env, const std::filesystem::path& errFile,
            int& stdoutRead) {
    std::vector<std::string> all{PRISMRUN_LEADERBOARD};
    all.insert(all.end(), args.begin(), args.end());
    auto argv = Argv(all);
    // Built before the fork: the child only calls what is safe after one.
    std::vector<std::string> settings;
    for (char** item = environ; *item; ++item) {
        std::string_view setting(*item);
        std::string_view name = setting.substr(0, setting.find('='));
        bool replaced = false;
        // An entry of env replaces the inherited one of the same name: with "HOME=/tmp/x" in env,
        // the old HOME is skipped here and the new one is appended after the loop.
        for (const auto& own : env) replaced = replaced || own.substr(0, own.find('=')) == name;
        if (!replaced) settings.emplace_back(setting);
    }
    settings.insert(settings.end(), env.begin(), env.end());
    auto envp = Argv(settings);
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the copy dup2
    // makes on stdout lacks that flag and survives.
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // A test that dies (an abort, a failed sanitizer check) takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the parent's exit handlers and buffered
        // output, which the child has copies of.
        _exit(127);
    }
    // While the parent held this write end, reading the pipe would not see the end of the output.
    close(out[1]);
    stdoutRead = out[0];
    return pid;
}

// Reads what the pipe gives until `stop` says enough or the time is up.
template <class Stop>
std::string ReadUntil(int fd, Clock::time_point deadline, Stop stop) {
    std::string text;
    while (!stop(text)) {
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // The time left is worked out anew each round, so many small reads cannot stretch the
        // deadline. A negative timeout would make poll wait without limit.
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) break;
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1000;
    // Exit codes come back as 0 to 255 and a fatal signal as its negative, so SIGKILL gives -9.
    // The -1000 above lies outside both ranges.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, const Environment& env, double seconds) {
    std::string errFile = (std::filesystem::temp_directory_path() / "prismrun-leaderboard-XXXXXX").string();
    // mkstemp creates the file and writes its final name into errFile; the descriptor is not
    // needed, as Spawn opens the file by name.
    close(mkstemp(errFile.data()));
    ProgramRun run;
    int out = -1;
    pid_t pid = Spawn(args, env, errFile, out);
    if (pid < 0) return run;
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // The stop test is constantly false, so reading goes on until stdout closes or the time is up.
    run.out = ReadUntil(out, deadline, [](const std::string&) { return false; });
    close(out);
    // Without the kill, WaitExit could block on a program that outlived its time. Such a run
    // reports -9.
    if (Clock::now() >= deadline) kill(pid, SIGKILL);
    run.exitCode = WaitExit(pid);
    run.err = ReadFile(errFile);
    std::filesystem::remove(errFile);
    return run;
}

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile,
                             const Environment& env)
    : logFile(logFile) {
    int out = -1;
    pid = Spawn(args, env, logFile, out);
    if (pid < 0) return;
    std::string text = ReadUntil(out, Clock::now() + std::chrono::seconds(20),
                                 [](const std::string& t) { return t.find('\n') != std::string::npos; });
    // The server must not count on stdout after its first line, as nothing reads the pipe any
    // more.
    close(out);
    firstLine = text.substr(0, text.find('\n'));
    std::smatch match;
    static const std::regex LISTENING(R"(listening on http://[^/]+:(\d+)/)");
    if (std::regex_match(firstLine, match, LISTENING)) port = std::stoi(match[1]);
}

ServerProcess::~ServerProcess() {
    if (pid > 0) Stop(SIGKILL);
}

std::string ServerProcess::Log() const { return ReadFile(logFile); }

int ServerProcess::Stop(int signal) {
    if (pid <= 0) return -1000;
    kill(pid, signal);
    int code = WaitExit(pid);
    // Once reaped, the process id may be given to another process, so it is dropped; a second Stop
    // or the destructor then signals nothing.
    pid = -1;
    return code;
}

httplib::Client ServerProcess::Client() const {
    httplib::Client client("127.0.0.1", port);
    // Sends targets as written, so percent escapes reach the server unchanged.
    client.set_url_encode(false);
    client.set_keep_alive(true);
    client.set_read_timeout(10, 0);
    return client;
}

HttpReply HttpGet(httplib::Client& client, const std::string& target) {
    HttpReply reply;
    // When no answer comes, the reply is returned with its default values.
    if (auto result = client.Get(target.c_str())) {
        reply.status = result->status;
        reply.body = result->body;
        reply.headers = result->headers;
    }
    return reply;
}

}  // namespace prism::leaderboard
