#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "server/WorkerPool.h"

namespace {

// One worker held by a task, one task waiting: the queue is full and further work is refused
// at once; what was queued still runs before the pool is gone.
TEST(WorkerPool, RefusesWorkBeyondItsQueueAndRunsWhatItTook) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool released = false;
    std::atomic<int> ran{0};
    {
        server::WorkerPool pool(1, 1);
        ASSERT_TRUE(pool.TryPost([&] {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            ++ran;
        }));
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return started; });
        }
        EXPECT_TRUE(pool.TryPost([&] { ++ran; }));
        EXPECT_FALSE(pool.TryPost([&] { ++ran; }));
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
    EXPECT_EQ(ran, 2);
}

}  // namespace
