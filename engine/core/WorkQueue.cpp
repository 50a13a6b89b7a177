/*
 * Collects callbacks under a mutex and runs them outside it, so that running work can call Post
 * without deadlocking.
 */
#include "engine/core/WorkQueue.h"

#include <utility>

namespace engine {

void WorkQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(work));
}

void WorkQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Leaves the shared queue empty for new posts.
        batch.swap(queue);
    }
    for (auto& work : batch)
        if (work) work();
}

std::size_t WorkQueue::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

}  // namespace engine
