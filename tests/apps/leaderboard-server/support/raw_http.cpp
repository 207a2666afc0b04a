/*
 * Writes the whole request first and only then reads the answer; a refused connection gives the
 * same empty string as a silent server.
 */
#include "raw_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace prism::leaderboard::test {

std::string SendRaw(int port, const std::string& bytes, double quietSeconds) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // connection closed early into an error instead of a fatal SIGPIPE.
            ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        pollfd p{fd, POLLIN, 0};
        // The quiet time starts anew after each chunk: 0.3 means 300 ms without data, not 300 ms
        // in all.
        while (poll(&p, 1, static_cast<int>(quietSeconds * 1000)) > 0) {
            char buffer[65536];
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return answer;
}

}  // namespace prism::leaderboard::test
