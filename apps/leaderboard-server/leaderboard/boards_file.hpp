#pragma once
// The boards the server keeps, read from the boards file (the content's
// social/boards.json, which the game reads its board settings from too):
//   {"boards": [{"title": "...", "publicCode": "...", "privateCode": "...",
//                "capacity": 1000, "verify": "off"}, ...],
//    "gameOverBoards": [{"scene": "MainGame", "board": "<id>"}, ...], ...}
// `verify` says what a score's replay counts for on the board (off, mark,
// require; default off); the scenes whose runs count for a board come from
// the game's "gameOverBoards" (by the board's "id").
// Other keys, in the file and in each board, belong to the game and are
// left alone; the keys read here must have their types, and every code its
// form, or reading fails with an error that names the file and the key.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace prism::leaderboard {

// What a score's replay counts for on a board:
//   Off: nothing; replays are not run, every score is taken as it comes.
//   Mark: every score is taken; one whose replay reproduces it is shown as
//     verified (LeaderboardService::VERIFIED_MARK before its text), every other without the mark.
//   Require: only a score whose replay reproduces it is taken.
enum class VerifyRule { Off, Mark, Require };

struct BoardConfig {
    static constexpr std::size_t DEFAULT_CAPACITY = 1000;
    static constexpr std::size_t MAX_CAPACITY = 100000;

    std::string title;
    std::string publicCode;
    std::string privateCode;
    std::size_t capacity = DEFAULT_CAPACITY;
    VerifyRule verify = VerifyRule::Off;
    // The scenes whose runs count for the board; empty: any scene.
    std::vector<std::string> scenes{};
};

// Throws std::runtime_error "FILE: KEY: what was expected".
std::vector<BoardConfig> ParseBoards(std::string_view json, const std::string& fileName);
std::vector<BoardConfig> ReadBoardsFile(const std::filesystem::path& file);

// A board as one JSON object line, ready to go into the file's "boards".
std::string BoardJson(const BoardConfig& board);

}  // namespace prism::leaderboard
