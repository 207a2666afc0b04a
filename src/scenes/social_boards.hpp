#pragma once
// The web leaderboard's boards and which screen uses which, from
// content/social/boards.json (the same file the leaderboard server reads):
//   {"boards": [{"id", "title", "publicCode", "privateCode", "capacity"}, ...],
//    "gameOverBoards": [{"scene": "MainGame", "board": "endless-run"}, ...],
//    "checkpointBoard": "checkpoint", "startScreenBoard": "wealth"}
// A board's title is shown as a localisation term.
#include <string>
#include <string_view>
#include <vector>

namespace prism {

struct SocialBoard {
    std::string id;
    std::string title;
    std::string publicCode;
    std::string privateCode;
    int capacity = 0;
    // "off", "mark" or "require": whether the board checks scores by their replays.
    std::string verify = "off";
    template <class V>
    void Members(V& v) {
        v("id", id);
        v("verify", verify);
        v("title", title);
        v("publicCode", publicCode);
        v("privateCode", privateCode);
        v("capacity", capacity);
    }
};

struct SceneBoard {
    std::string scene;
    std::string board;
    template <class V>
    void Members(V& v) {
        v("scene", scene);
        v("board", board);
    }
};

struct SocialBoards {
    static constexpr const char* CONTENT_FILE = "social/boards.json";

    std::vector<SocialBoard> boards;
    std::vector<SceneBoard> gameOverBoards;
    std::string checkpointBoard;
    std::string startScreenBoard;
    template <class V>
    void Members(V& v) {
        v("boards", boards);
        v("gameOverBoards", gameOverBoards);
        v("checkpointBoard", checkpointBoard);
        v("startScreenBoard", startScreenBoard);
    }

    // The content file, checked: every board has an id, a title and both
    // codes, ids and codes are unique, and every screen names a board.
    // Throws std::runtime_error naming the file and the fault.
    static const SocialBoards& Content();
    // Checks a record of this form; throws std::runtime_error naming `source`.
    static void Check(const SocialBoards& boards, const std::string& source);

    // The board with that id, or null.
    const SocialBoard* Find(std::string_view id) const;
    // The scenes whose game-over screens report to the board with that id.
    std::vector<std::string> ScenesOf(std::string_view id) const;
    // The board of the game-over screen in that scene, or null.
    const SocialBoard* GameOverBoard(std::string_view scene) const;
};

}  // namespace prism
