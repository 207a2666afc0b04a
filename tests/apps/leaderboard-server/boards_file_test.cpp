// The boards file: the shipped one, keys the game adds, and errors that name
// the file and the key.
#include <gtest/gtest.h>

#include <set>

#include "leaderboard/board_codes.hpp"
#include "leaderboard/boards_file.hpp"

namespace prism::leaderboard {
namespace {

const std::string PUBLIC = "0123456789abcdef01234567";
const std::string PRIVATE = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ-_012345";

std::string Board(const std::string& extra = "", const std::string& publicCode = PUBLIC,
                  const std::string& privateCode = PRIVATE) {
    return R"({"title": "T", "publicCode": ")" + publicCode + R"(", "privateCode": ")" + privateCode + "\"" + extra +
           "}";
}

TEST(BoardsFile, TheShippedFileListsTheGamesBoards) {
    auto boards = ReadBoardsFile(std::string(PRISM_CONTENT_DIR) + "/social/boards.json");
    std::set<std::string> titles;
    for (const auto& board : boards) titles.insert(board.title);
    EXPECT_EQ(titles, (std::set<std::string>{"Endless Run", "Endless Sunset", "Checkpoint Score", "Diamond Wealth"}));
}

TEST(BoardsFile, KeysOfTheGameAreLeftAloneAndCapacityHasADefault) {
    auto boards = ParseBoards(R"({"gameOverBoards": {"MainGame": "x"}, "boards": [)" +
                                  Board(R"(, "capacity": 25, "icon": 3)") + "]}",
                              "boards.json");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].title, "T");
    EXPECT_EQ(boards[0].publicCode, PUBLIC);
    EXPECT_EQ(boards[0].privateCode, PRIVATE);
    EXPECT_EQ(boards[0].capacity, 25u);
    EXPECT_EQ(ParseBoards(R"({"boards": [)" + Board() + "]}", "f")[0].capacity, BoardConfig::DEFAULT_CAPACITY);
}

TEST(BoardsFile, TheVerifyRuleAndTheScenesThatCountForABoardAreRead) {
    auto boards = ParseBoards(R"({"gameOverBoards": [{"scene": "MainGame", "board": "run"},
                                                      {"scene": "Other", "board": "else"},
                                                      {"scene": "Sunset", "board": "run"}],
                                  "boards": [)" +
                                  Board(R"(, "id": "run", "verify": "require")") + "]}",
                              "f.json");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].verify, VerifyRule::Require);
    EXPECT_EQ(boards[0].scenes, (std::vector<std::string>{"MainGame", "Sunset"}));
    EXPECT_EQ(ParseBoards(R"({"boards": [)" + Board(R"(, "verify": "mark")") + "]}", "f")[0].verify, VerifyRule::Mark);
    const auto plain = ParseBoards(R"({"boards": [)" + Board() + "]}", "f");
    EXPECT_EQ(plain[0].verify, VerifyRule::Off) << "as before: nothing is verified";
    EXPECT_TRUE(plain[0].scenes.empty());
}

TEST(BoardsFile, ErrorsNameTheFileAndTheKey) {
    std::string second = Board("", "fedcba9876543210fedcba98", "ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlk_-");
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", "f.json: (file): not valid JSON"},
        {"[]", "f.json: (file): expected a JSON object"},
        {"{}", "f.json: boards: missing"},
        {R"({"boards": []})", "f.json: boards: expected an array of at least one board"},
        {R"({"boards": [3]})", "f.json: boards[0]: expected an object"},
        {R"({"boards": [{"publicCode": "x"}]})", "f.json: boards[0].title: missing"},
        {R"({"boards": [{"title": 5}]})", "f.json: boards[0].title: expected a string"},
        {R"({"boards": [)" + Board("", "0123") + "]}", "f.json: boards[0].publicCode: expected 24 hexadecimal digits"},
        {R"({"boards": [)" + Board("", PUBLIC, PRIVATE + "!") + "]}",
         "f.json: boards[0].privateCode: expected 44 URL-safe characters"},
        {R"({"boards": [)" + Board(R"(, "capacity": "9")") + "]}", "f.json: boards[0].capacity: expected a whole number"},
        {R"({"boards": [)" + Board(R"(, "capacity": 0)") + "]}", "f.json: boards[0].capacity: expected a whole number"},
        {R"({"boards": [)" + Board(R"(, "verify": "always")") + "]}",
         "f.json: boards[0].verify: expected \"off\", \"mark\" or \"require\""},
        {R"({"boards": [)" + second + "," + Board("", PUBLIC, "ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlk_-") + "]}",
         "f.json: boards[1].privateCode: the same code as boards[0].privateCode"},
    };
    for (const auto& c : cases) {
        try {
            ParseBoards(c.text, "f.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(ReadBoardsFile("/nonexistent/boards.json"), std::runtime_error);
}

TEST(BoardCodes, FreshCodesHaveTheirFormsAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string publicCode = NewPublicCode(), privateCode = NewPrivateCode();
        EXPECT_TRUE(IsPublicCodeForm(publicCode)) << publicCode;
        EXPECT_TRUE(IsPrivateCodeForm(privateCode)) << privateCode;
        EXPECT_TRUE(seen.insert(publicCode).second);
        EXPECT_TRUE(seen.insert(privateCode).second);
    }
    auto board = ParseBoards(R"({"boards": [)" + BoardJson({"New", NewPublicCode(), NewPrivateCode(), 1000}) + "]}", "f");
    EXPECT_EQ(board[0].title, "New");
}

}  // namespace
}  // namespace prism::leaderboard
