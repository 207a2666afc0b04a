#pragma once
// The network of the desktop edition and the sim: libcurl's multi interface,
// driven by the frame loop. Get and Ping only queue a transfer; Poll moves
// every transfer on as far as it can go without waiting (name lookups run
// on libcurl's resolver threads) and hands the finished ones to their
// callbacks, so a frame is never held up by the network.
//
// Only http and https URLs are fetched, redirects are not followed, and a
// ping is a TCP connection to the address (port 80 unless "HOST:PORT"
// says otherwise): an ICMP echo needs privileges a game does not have.
// Destroying the client drops the transfers in flight without callbacks.
#include <memory>

#include "platform/net/net_client.hpp"
#include "platform/net/net_settings.hpp"

namespace prism {

class CurlNetClient : public NetClient {
public:
    explicit CurlNetClient(NetSettings settings = {});
    ~CurlNetClient() override;
    CurlNetClient(const CurlNetClient&) = delete;
    CurlNetClient& operator=(const CurlNetClient&) = delete;

    // Read when a request starts.
    NetSettings settings;

    void Get(const std::string& url, HttpCallback done) override;
    void Post(const std::string& url, const std::string& body, HttpCallback done) override;
    void Ping(const std::string& address, PingCallback done) override;
    void Poll() override;
    std::size_t PendingCount() const override;

    // Blocks until no transfer is running any more (their callbacks still
    // wait for the next Poll) or `maxSeconds` have passed; false on the
    // latter. For a program that wants the network to keep pace with a
    // clock of its own (the sim), never for a frame of the game.
    bool WaitUntilIdle(double maxSeconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace prism
