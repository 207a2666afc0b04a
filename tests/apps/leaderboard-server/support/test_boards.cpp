/*
 * Builds board configurations in memory and writes them as the JSON file a server can be given, so
 * a test knows the codes in it.
 */
#include "test_boards.hpp"

#include <fstream>

#include "leaderboard/board_codes.hpp"

namespace prism::leaderboard::test {

std::vector<BoardConfig> MakeBoards(std::vector<std::size_t> capacities) {
    std::vector<BoardConfig> boards;
    for (std::size_t i = 0; i < capacities.size(); ++i)
        boards.push_back({"Board " + std::to_string(i), NewPublicCode(), NewPrivateCode(), capacities[i]});
    return boards;
}

std::filesystem::path WriteBoardsFile(const std::filesystem::path& folder, const std::vector<BoardConfig>& boards) {
    std::string text = "{\"boards\": [";
    // The separator comes before each board but the first, so no comma trails and an empty list
    // still gives valid JSON.
    for (std::size_t i = 0; i < boards.size(); ++i) text += (i ? ",\n" : "\n") + BoardJson(boards[i]);
    text += "]}\n";
    auto file = folder / "boards.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace prism::leaderboard::test
