/*
 * Loads the leaderboard's boards once, refuses them unless they are consistent, and answers
 * lookups on them. Content runs Check before it hands the record out, so for that record a null
 * from GameOverBoard means the scene has no entry, not that its entry names an unknown board. The
 * lookups are linear scans.
 */
#include "scenes/social_boards.hpp"

#include <set>
#include <stdexcept>

#include "scenes/scene_config.hpp"

namespace prism {
namespace {

void Require(bool condition, const std::string& source, const std::string& fault) {
    if (!condition) throw std::runtime_error(source + ": " + fault);
}

}  // namespace

const SocialBoards& SocialBoards::Content() {
    // Built on the first call. If reading or checking throws, the static stays uninitialised and
    // the next call tries again.
    static const SocialBoards boards = [] {
        auto read = ReadSceneConfig<SocialBoards>(CONTENT_FILE);
        Check(read, CONTENT_FILE);
        return read;
    }();
    return boards;
}

void SocialBoards::Check(const SocialBoards& record, const std::string& source) {
    Require(!record.boards.empty(), source, "no boards");
    std::set<std::string> ids, codes;
    for (const SocialBoard& board : record.boards) {
        const std::string name = "board \"" + board.id + "\"";
        Require(!board.id.empty(), source, "a board has no id");
        Require(!board.title.empty(), source, name + " has no title");
        Require(!board.publicCode.empty() && !board.privateCode.empty(), source, name + " lacks a code");
        Require(board.verify == "off" || board.verify == "mark" || board.verify == "require", source,
                name + " has verify \"" + board.verify + "\", not off, mark or require");
        Require(board.publicCode != board.privateCode, source, name + " has the same public and private code");
        Require(ids.insert(board.id).second, source, "two boards have the id \"" + board.id + "\"");
        // Public and private codes go into one set, so a public code may not equal another board's
        // private code either.
        Require(codes.insert(board.publicCode).second && codes.insert(board.privateCode).second, source,
                name + " shares a code with another board");
    }
    auto named = [&](const std::string& id, const std::string& what) {
        // Looks in the record under check; going through Content() would re-enter the static while
        // it is still being initialised.
        Require(record.Find(id) != nullptr, source, what + " names no board (\"" + id + "\")");
    };
    for (const SceneBoard& entry : record.gameOverBoards) named(entry.board, "the game-over board of " + entry.scene);
    // Left out of the file, this is an empty string, which matches no board because ids cannot be
    // empty.
    named(record.checkpointBoard, "checkpointBoard");
    named(record.startScreenBoard, "startScreenBoard");
}

const SocialBoard* SocialBoards::Find(std::string_view id) const {
    for (const SocialBoard& board : boards)
        if (board.id == id) return &board;
    return nullptr;
}

std::vector<std::string> SocialBoards::ScenesOf(std::string_view id) const {
    std::vector<std::string> scenes;
    for (const SceneBoard& entry : gameOverBoards)
        if (entry.board == id) scenes.push_back(entry.scene);
    return scenes;
}

const SocialBoard* SocialBoards::GameOverBoard(std::string_view scene) const {
    for (const SceneBoard& entry : gameOverBoards)
        if (entry.scene == scene) return Find(entry.board);
    return nullptr;
}

}  // namespace prism
