/*
 * Builds the line with its newline before taking the lock, which then covers just one write and
 * one flush.
 */
#include "leaderboard/server_log.hpp"

#include <string>

namespace prism::leaderboard {

void ServerLog::Line(std::string_view text) {
    std::string line(text);
    line += '\n';
    std::lock_guard lock(writing);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

}  // namespace prism::leaderboard
