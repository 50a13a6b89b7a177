// The work queue: posts from other threads run on the main thread at step 2.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

TEST(WorkQueueTest, PostsFromOtherThreadsRunInOrderOnTheNextStep) {
    Engine engine;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;  // touched on the main thread only
    // Has no lock, like ran: the posted jobs touch both, and they run inside Step, not on the
    // posting threads.
    bool allOnMain = true;

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&engine, &ran, &allOnMain, mainThread, t] {
            for (int i = 0; i < 100; ++i)
                engine.GetWorkQueue().Post([&ran, &allOnMain, mainThread, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    // Packs thread and index into one number: thread 2's post 37 becomes 2037.
                    // With i below 100, dividing by 1000 gives the thread back.
                    ran.push_back(t * 1000 + i);
                });
        });
    // Joining first makes the count of 400 final and ends all posting before the queue is drained.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine.GetWorkQueue().Pending(), 400u);

    engine.Step(0.016);
    ASSERT_EQ(ran.size(), 400u);
    EXPECT_TRUE(allOnMain);
    // Each thread's posts keep their order.
    for (int t = 0; t < 4; ++t) {
        // Posts of different threads may interleave freely, so order is checked per thread.
        // Starting at -1 lets thread 0's first value, 0, pass.
        int last = -1;
        for (int value : ran)
            if (value / 1000 == t) {
                EXPECT_GT(value, last);
                last = value;
            }
    }
}

TEST(WorkQueueTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    Engine engine;
    int runs = 0;
    engine.GetWorkQueue().Post([&] {
        ++runs;
        engine.GetWorkQueue().Post([&] { ++runs; });
    });
    // A step of zero length still drains the queue, but only the work that was there when draining
    // began.
    engine.Step(0);
    EXPECT_EQ(runs, 1);
    engine.Step(0);
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace engine::test
