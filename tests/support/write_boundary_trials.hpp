#pragma once
// Kills a piece of the game at every store write it makes: for N = 1, 2, …
// a child process runs `launch` with a FaultInjectingStore on `file` that
// dies at the Nth write, and `check` looks at the file the child left, until
// a child gets to the end without dying. The child exits 0 when `launch`
// returns true; anything else (false, a crash) fails the trial. The parent
// must not hold the file open: an SQLite connection cannot cross a fork.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fault_injecting_store.hpp"
#include "platform/store/prefs.hpp"

namespace prism::test {

struct TrialResult {
    int trials = 0;
    // The writes of a launch that is not killed.
    int writes = 0;
};

// Runs `launch` once in a child with a store that dies at write `dieAt` (0:
// never); true when the child was killed by the planted fault.
inline bool KilledAtWrite(const std::filesystem::path& file, int dieAt, const std::function<bool()>& launch) {
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "cannot fork";
        return false;
    }
    if (pid == 0) {
        Prefs::SetCurrent(std::make_shared<FaultInjectingStore>(file, dieAt));
        const bool done = launch();
        Prefs::SetCurrent(nullptr);
        _exit(done ? 0 : 1);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "lost the child";
        return false;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the launch that dies at write " << dieAt << " failed on its own (status " << status << ")";
    return false;
}

inline TrialResult AtEveryWriteBoundary(const std::filesystem::path& file, const std::function<void()>& prepare,
                                        const std::function<bool()>& launch, const std::function<void(int)>& check,
                                        int limit = 200) {
    TrialResult result;
    for (int n = 1; n <= limit; ++n) {
        prepare();
        ++result.trials;
        const bool killed = KilledAtWrite(file, n, launch);
        {
            SCOPED_TRACE("killed at write " + std::to_string(n));
            check(killed ? n : 0);
        }
        if (::testing::Test::HasFailure()) return result;
        if (!killed) {
            result.writes = n - 1;
            return result;
        }
    }
    ADD_FAILURE() << "the launch was still writing after " << limit << " writes";
    return result;
}

}  // namespace prism::test
