#pragma once
// The main thread's work queue: Post is safe from any thread; the loop drains it once
// per frame (step 2). Work posted while draining runs in the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class WorkQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call, in posting order. Main thread only.
    void Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

}  // namespace engine
