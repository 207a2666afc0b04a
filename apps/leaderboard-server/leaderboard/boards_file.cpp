/*
 * Reads and checks board settings. ReadBoardsFile loads the whole file and passes its text to
 * ParseBoards, which checks each board in turn and stops at the first fault by throwing through
 * Fail. Callers so get either the full list, with at least one board and in the order of the
 * array, or an exception. BoardJson goes the other way for one board.
 */
#include "leaderboard/boards_file.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "leaderboard/board_codes.hpp"

namespace prism::leaderboard {
namespace {
using nlohmann::json;

// Must not return: callers go on to use iterators and values as checked.
[[noreturn]] void Fail(const std::string& fileName, const std::string& key, const std::string& expected) {
    throw std::runtime_error(fileName + ": " + key + ": " + expected);
}

std::string TextOf(const json& board, const std::string& key, const std::string& where, const std::string& fileName) {
    auto it = board.find(key);
    if (it == board.end()) Fail(fileName, where + "." + key, "missing");
    if (!it->is_string()) Fail(fileName, where + "." + key, "expected a string");
    return it->get<std::string>();
}

}  // namespace

std::vector<BoardConfig> ParseBoards(std::string_view text, const std::string& fileName) {
    // With exceptions off, a syntax error gives a discarded value, so the error can carry the
    // file's name like the others.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) Fail(fileName, "(file)", "not valid JSON");
    if (!document.is_object()) Fail(fileName, "(file)", "expected a JSON object");
    auto list = document.find("boards");
    if (list == document.end()) Fail(fileName, "boards", "missing");
    if (!list->is_array() || list->empty()) Fail(fileName, "boards", "expected an array of at least one board");

    std::vector<BoardConfig> boards;
    std::map<std::string, std::string> codeOwners;  // every code, public or private, to its key
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        std::string where = "boards[" + std::to_string(i) + "]";
        if (!item.is_object()) Fail(fileName, where, "expected an object");
        BoardConfig board;
        board.title = TextOf(item, "title", where, fileName);
        board.publicCode = TextOf(item, "publicCode", where, fileName);
        board.privateCode = TextOf(item, "privateCode", where, fileName);
        if (!IsPublicCodeForm(board.publicCode))
            Fail(fileName, where + ".publicCode", "expected 24 hexadecimal digits");
        if (!IsPrivateCodeForm(board.privateCode))
            Fail(fileName, where + ".privateCode", "expected 44 URL-safe characters (letters, digits, - and _)");
        if (auto capacity = item.find("capacity"); capacity != item.end()) {
            // 1000.0 and "1000" are refused, since they are not JSON integers. Comparing as a
            // signed number makes -1 fail the lower bound rather than wrap to a huge size.
            if (!capacity->is_number_integer() || capacity->get<std::int64_t>() < 1 ||
                capacity->get<std::int64_t>() > static_cast<std::int64_t>(BoardConfig::MAX_CAPACITY))
                Fail(fileName, where + ".capacity",
                     "expected a whole number from 1 to " + std::to_string(BoardConfig::MAX_CAPACITY));
            board.capacity = capacity->get<std::size_t>();
        }
        if (auto verify = item.find("verify"); verify != item.end()) {
            // A value that is no string becomes "", which matches no rule and ends in the same
            // error.
            const std::string rule = verify->is_string() ? verify->get<std::string>() : "";
            if (rule == "off") board.verify = VerifyRule::Off;
            else if (rule == "mark") board.verify = VerifyRule::Mark;
            else if (rule == "require") board.verify = VerifyRule::Require;
            else Fail(fileName, where + ".verify", "expected \"off\", \"mark\" or \"require\"");
        }
        // The id is optional: without a string id the scenes stay empty, which means any scene.
        // Links of another shape are skipped, not refused; a missing "board" defaults to null,
        // which cannot equal a string id.
        if (auto id = item.find("id"); id != item.end() && id->is_string())
            if (auto links = document.find("gameOverBoards"); links != document.end() && links->is_array())
                for (const json& link : *links)
                    if (link.is_object() && link.value("board", json()) == *id && link.contains("scene") &&
                        link["scene"].is_string())
                        board.scenes.push_back(link["scene"].get<std::string>());
        for (const auto& [code, key] : {std::pair{board.publicCode, where + ".publicCode"},
                                        std::pair{board.privateCode, where + ".privateCode"}}) {
            // emplace leaves an existing entry alone, so `owner` names the key that had the code
            // first, as boards[0].publicCode when boards[2] repeats it.
            auto [owner, fresh] = codeOwners.emplace(code, key);
            if (!fresh) Fail(fileName, key, "the same code as " + owner->second + "; every code must be unique");
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

std::vector<BoardConfig> ReadBoardsFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the boards file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseBoards(text.str(), file.string());
}

// ordered_json keeps the keys in the order set here, where plain json would sort them; dump
// without an indent gives one line. The verify rule and scenes are not written, so a board parsed
// from this line has verify Off and no scenes.
std::string BoardJson(const BoardConfig& board) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["title"] = board.title;
    item["publicCode"] = board.publicCode;
    item["privateCode"] = board.privateCode;
    item["capacity"] = board.capacity;
    return item.dump();
}

}  // namespace prism::leaderboard
