#pragma once
// A fixed set of threads for work that may block (password hashing, durable writes), with a
// bounded queue: when it is full new work is refused at once instead of piling up.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class WorkerPool {
public:
    WorkerPool(size_t threads, size_t queueLimit);
    // Runs what is queued, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the task; false (and the task dropped) when the queue is full.
    bool TryPost(std::function<void()> task);

private:
    void Work();

    const size_t queueLimit;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace server
