#pragma once
// Boards with fresh codes for a test, and the boards file that lists them.
#include <filesystem>
#include <string>
#include <vector>

#include "leaderboard/boards_file.hpp"

namespace prism::leaderboard::test {

std::vector<BoardConfig> MakeBoards(std::vector<std::size_t> capacities);
std::filesystem::path WriteBoardsFile(const std::filesystem::path& folder, const std::vector<BoardConfig>& boards);

}  // namespace prism::leaderboard::test
