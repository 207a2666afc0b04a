#pragma once
// The server's log: whole lines on stderr, one write each, never interleaved
// between threads.
#include <cstdio>
#include <mutex>
#include <string_view>

namespace prism::leaderboard {

class ServerLog {
public:
    explicit ServerLog(std::FILE* out = stderr) : out(out) {}
    void Line(std::string_view text);

private:
    std::FILE* out;
    std::mutex writing;
};

}  // namespace prism::leaderboard
