#pragma once
// Sends bytes exactly as given on one loopback connection and collects what
// comes back until the server closes it or goes quiet: for requests an HTTP
// client library would refuse to send.
#include <string>

namespace prism::leaderboard::test {

std::string SendRaw(int port, const std::string& bytes, double quietSeconds = 0.3);

}  // namespace prism::leaderboard::test
