/*
 * Runs queued jobs on threads that are started on demand and then reused. Each thread loops in
 * Work, taking jobs from the front of the queue and running them with the lock released.
 */
#include "leaderboard/connection_workers.hpp"

#include <system_error>

namespace prism::leaderboard {

ConnectionWorkers::ConnectionWorkers(std::size_t maxThreads) : maxThreads(maxThreads) {}

ConnectionWorkers::~ConnectionWorkers() { shutdown(); }

void ConnectionWorkers::enqueue(std::function<void()> job) {
    std::unique_lock guard(lock);
    jobs.push_back(std::move(job));
    // Idle threads already woken for earlier jobs are spoken for.
    if (jobs.size() > idle && threads.size() < maxThreads) {
        try {
            threads.emplace_back([this] { Work(); });
            return;
        } catch (const std::system_error&) {
            // The system gives no more threads: the job waits for a running one.
            if (threads.empty()) throw;
        }
    }
    wake.notify_one();
}

void ConnectionWorkers::Work() {
    std::unique_lock guard(lock);
    while (true) {
        ++idle;
        wake.wait(guard, [&] { return !jobs.empty() || stopping; });
        --idle;
        // The wait ends with an empty queue only when stopping, so a thread leaves after the
        // queued jobs are taken.
        if (jobs.empty()) return;
        auto job = std::move(jobs.front());
        jobs.pop_front();
        guard.unlock();
        job();
        guard.lock();
    }
}

void ConnectionWorkers::shutdown() {
    std::vector<std::thread> running;
    {
        // The threads are moved out and joined after the lock is released, because each needs it
        // to leave Work.
        std::lock_guard guard(lock);
        stopping = true;
        running.swap(threads);
    }
    wake.notify_all();
    for (auto& thread : running) thread.join();
}

std::size_t ConnectionWorkers::Threads() {
    std::lock_guard guard(lock);
    return threads.size();
}

}  // namespace prism::leaderboard
