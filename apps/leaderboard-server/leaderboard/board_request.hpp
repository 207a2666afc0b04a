#pragma once
// A protocol command with its arguments checked and cleaned:
//   add/NAME/SCORE[/SECONDS[/TEXT]]   add-FORMAT[-SORT]/... (answers with the board)
//   add-replay/NAME/SCORE[/SECONDS[/TEXT]] (POST, the run's replay as the body)
//   delete/NAME   clear
//   FORMAT[-SORT][/N | /START/COUNT]  FORMAT-get/NAME
// FORMAT is pipe, json, xml or quote; SORT is asc, seconds, seconds-asc,
// date or date-asc. Scores and seconds must be 32-bit decimal integers.
// Segments after the text belong to it: a text sent with an unescaped "/"
// arrives as several segments and is stored joined, as cleaning would leave it.
#include <cstddef>
#include <string_view>
#include <variant>

#include "leaderboard/board_entry.hpp"
#include "leaderboard/board_format.hpp"
#include "leaderboard/board_listing.hpp"
#include "leaderboard/refusal.hpp"
#include "leaderboard/request_path.hpp"

namespace prism::leaderboard {

struct BoardRequest {
    enum class Kind { Add, Delete, Clear, List, Get };

    static constexpr std::size_t MAX_NAME_BYTES = 100;
    static constexpr std::size_t MAX_TEXT_BYTES = 200;

    Kind kind = Kind::List;
    BoardFormat format = BoardFormat::Pipe;
    SortOrder sort = SortOrder::Score;
    bool answersWithBoard = false;  // add-FORMAT: the board instead of "OK"
    bool carriesReplay = false;     // add-replay: the score's replay is the request's body
    BoardEntry entry;               // Add: name, score, seconds, text; Delete, Get: name
    std::size_t start = 0;          // List: the first row
    std::size_t count = 0;          // List: rows from `start`, 0 for all

    bool Writes() const { return kind == Kind::Add || kind == Kind::Delete || kind == Kind::Clear; }
};

std::variant<BoardRequest, Refusal> ParseBoardRequest(const RequestPath& path);

}  // namespace prism::leaderboard
