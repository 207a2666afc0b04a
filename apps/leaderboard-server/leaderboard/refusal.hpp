#pragma once
// A request the server will not carry out: the HTTP status and the short
// plain-text body that says why. The text never repeats a code.
#include <string>

namespace prism::leaderboard {

struct Refusal {
    int status;
    std::string message;
};

}  // namespace prism::leaderboard
