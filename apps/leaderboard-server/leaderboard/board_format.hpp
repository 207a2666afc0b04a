#pragma once
// The four answer formats of the protocol, byte for byte:
//   pipe   name|score|seconds|text|date|index, one row a line, LF line ends;
//          the index is the row's 0-based position in the listed order
//   json   {"dreamlo":{"leaderboard":{"entry":[{...},...]}}}, every value a
//          string; one row gives "entry":{...}; no rows give "leaderboard":null
//   xml    <dreamlo><leaderboard><entry><name>..</name>...</entry></leaderboard></dreamlo>;
//          no rows give <dreamlo><leaderboard /></dreamlo>
//   quote  "name","score","seconds","text","date","index" one row a line, a
//          double quote inside a value doubled
#include <string>
#include <string_view>
#include <vector>

#include "leaderboard/board_listing.hpp"

namespace prism::leaderboard {

enum class BoardFormat { Pipe, Json, Xml, Quote };

std::string RenderRows(BoardFormat format, const std::vector<ListedRow>& rows);
// The Content-Type of an answer in that format.
const char* ContentTypeOf(BoardFormat format);

}  // namespace prism::leaderboard
