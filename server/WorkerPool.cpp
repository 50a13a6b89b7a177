/*
 * Runs posted tasks on a fixed set of threads that share one queue. The mutex guards both the
 * queue and the stopping flag, and each worker loops in Work until told to stop.
 */
#include "server/WorkerPool.h"

namespace server {

WorkerPool::WorkerPool(size_t count, size_t limit) : queueLimit(limit) {
    for (size_t i = 0; i < count; ++i) threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    ready.notify_all();
    for (std::thread& t : threads) t.join();
}

bool WorkerPool::TryPost(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        if (stopping || queue.size() >= queueLimit) return false;
        queue.push_back(std::move(task));
    }
    ready.notify_one();
    return true;
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [this] { return stopping || !queue.empty(); });
            // Waking with an empty queue means stopping is set; until then queued tasks still run.
            if (queue.empty()) return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        // Runs without the lock, so other workers and TryPost can proceed. An exception leaving
        // the task would end the process.
        task();
    }
}

}  // namespace server
