#pragma once
// Names and texts as they may be stored: no "|" (the pipe format's
// separator), no "/" (the path's), no "*" (which the service forbids), and
// no control character at all (CR and LF would split a pipe row; the others
// cannot be written in XML and garble logs and terminals).
#include <string>
#include <string_view>

namespace prism::leaderboard {

std::string CleanField(std::string_view raw);
bool IsValidUtf8(std::string_view text);

}  // namespace prism::leaderboard
