/*
 * Finds the installed server programs, builds a data folder with initdb and runs a server on it
 * through pg_ctl. Start fills the object in order: programs, folder, user, data, port, server.
 * Later calls reuse those fields, so a restart serves the same data on the same port. A failed
 * step puts its reason in whyNot and returns null, and the destructor then cleans up whatever had
 * been made.
 */
#include "postgres_cluster.hpp"

#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace prism::leaderboard::test {
namespace {
namespace fs = std::filesystem;

// The newest installed version's server programs, or empty.
std::string ServerPrograms() {
    // Without a /usr/lib/postgresql folder the iterator sets ec and the loop has no rounds, which
    // leads to the empty result.
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(version.path() / "bin" / "initdb") && fs::exists(version.path() / "bin" / "pg_ctl"))
            found.push_back(version.path() / "bin");
    if (found.empty()) return "";
    // Compares versions as numbers, because as text "9" would sort after "16".
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename()) < std::stoi(b.parent_path().filename());
    });
    return found.back().string();
}

int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the address asks the system to pick a free port, and getsockname reads back which
    // one it was.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Runs a program (as the postgres user when asked) with its output in `log`.
int Run(std::vector<std::string> args, bool asPostgresUser, const std::string& log) {
    // The "--" ends runuser's own options, so that a later "-D" reaches initdb or pg_ctl.
    if (asPostgresUser) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until execvp.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        // execvp returns only when the program could not be started. The child then leaves with
        // 127 through _exit, which skips the test program's exit handlers and buffered output.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string& Reason() {
    static std::string reason;
    return reason;
}

}  // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string& whyNot) {
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    cluster->bin = ServerPrograms();
    if (cluster->bin.empty()) {
        whyNot = "PostgreSQL's server programs are not installed (/usr/lib/postgresql/*/bin/initdb)";
        return nullptr;
    }
    std::string pattern = (fs::temp_directory_path() / "prism-pg-XXXXXX").string();
    cluster->folder = mkdtemp(pattern.data());
    if (geteuid() == 0) {
        passwd* user = getpwnam("postgres");
        if (!user) {
            whyNot = "running as root and there is no postgres user to run PostgreSQL as";
            return nullptr;
        }
        cluster->asPostgresUser = true;
        // mkdtemp makes the folder accessible to its owner alone, so postgres must own it before
        // initdb can create data inside.
        if (chown(cluster->folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
            whyNot = "cannot hand " + cluster->folder + " to the postgres user";
            return nullptr;
        }
    }
    std::string log = cluster->folder + "/setup.log";
    std::string data = cluster->folder + "/data";
    if (Run({cluster->bin + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--locale=C",
             "--no-sync"},
            cluster->asPostgresUser, log) != 0) {
        whyNot = "initdb failed (see " + log + ")";
        return nullptr;
    }
    cluster->port = FreePort();
    if (!cluster->StartServer()) {
        whyNot = "the PostgreSQL server did not start (see " + cluster->folder + "/server.log)";
        // Port 0 tells the destructor that there is no server to stop.
        cluster->port = 0;
        return nullptr;
    }
    return cluster;
}

bool PostgresCluster::StartServer() {
    // The Unix socket goes into the cluster's own folder, so the system's socket folder is not
    // needed. With fsync off, commits don't wait for the disk, which is enough for data that is
    // thrown away.
    std::string options = "-p " + std::to_string(port) + " -k " + folder +
                          " -c listen_addresses=127.0.0.1 -c fsync=off -c shared_buffers=16MB";
    return Run({bin + "/pg_ctl", "-D", folder + "/data", "-o", options, "-l", folder + "/server.log", "-w", "-t", "30",
                "start"},
               asPostgresUser, folder + "/setup.log") == 0;
}

bool PostgresCluster::StopServer() {
    // Immediate mode ends the server without a clean shutdown, so the next StartServer recovers
    // from the write-ahead log.
    return Run({bin + "/pg_ctl", "-D", folder + "/data", "-m", "immediate", "-w", "stop"}, asPostgresUser,
               folder + "/setup.log") == 0;
}

PostgresCluster* PostgresCluster::Shared() {
    // Runs Start once, so a failure is remembered and not tried again. Calling Reason() here also
    // constructs the string before the cluster, so it is destroyed after it.
    static std::unique_ptr<PostgresCluster> shared = Start(Reason());
    return shared.get();
}

const std::string& PostgresCluster::Unavailable() { return Reason(); }

PostgresCluster::~PostgresCluster() {
    if (port > 0) StopServer();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

std::string PostgresCluster::NewDatabase() {
    std::string base = "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/";
    // The process id and a counter make the name, such as lb_4242_1 and then lb_4242_2.
    std::string name = "lb_" + std::to_string(getpid()) + "_" + std::to_string(++databases);
    // A database can only be created over a connection to an existing one, here "postgres". If
    // connecting fails, the status is not PGRES_COMMAND_OK either, and the caller gets an empty
    // string.
    PGconn* conn = PQconnectdb((base + "postgres").c_str());
    PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(conn);
    return created ? base + name : "";
}

}  // namespace prism::leaderboard::test
