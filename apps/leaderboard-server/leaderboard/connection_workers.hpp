#pragma once
// The threads that serve connections, one connection each at a time (the
// HTTP library's model). They are started as connections come, up to a
// maximum, rather than all at once; past the maximum, connections wait in
// the queue for a free thread. Shutting down serves what is queued first.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace prism::leaderboard {

class ConnectionWorkers : public httplib::TaskQueue {
public:
    explicit ConnectionWorkers(std::size_t maxThreads);
    ~ConnectionWorkers() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;
    std::size_t Threads();

private:
    void Work();

    const std::size_t maxThreads;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    std::size_t idle = 0;
    bool stopping = false;
};

}  // namespace prism::leaderboard
