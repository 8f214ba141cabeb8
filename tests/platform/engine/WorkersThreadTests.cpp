/*
 * Checks the traffic between worker threads and the main thread: work given to Run executes on
 * another thread, while its completion, like a callback passed to HandBack, is held until the main
 * thread runs a frame. WaitIdle waits for the work alone, so the tests call Frames before they
 * expect a callback to have run.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class Workers : public EngineTest::EngineTest {};

TEST_F(Workers, WorkRunsOffTheMainThreadAndItsCompletionAtTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::vector<std::string> order;
    Engine::Workers::Run([&] { workThread = std::this_thread::get_id(); },
                         [&] {
                             EXPECT_EQ(std::this_thread::get_id(), mainThread);
                             order.push_back("done");
                         });
    Engine::Workers::WaitIdle();
    EXPECT_NE(workThread, mainThread);
    EXPECT_TRUE(order.empty()) << "completion waits for a frame";
    Frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"done"});
}

TEST_F(Workers, HandBacksFromManyThreadsRunOnceEachInTheNextFrame) {
    std::atomic<int> posted{0};
    // A plain int is enough, as the callbacks run one after another inside Frames on this thread.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                Engine::Workers::HandBack([&] { ++ran; });
                ++posted;
            }
        });
    for (auto& t : threads)
        t.join();
    // 4 threads times 50 callbacks; the joins come first so the count is final.
    EXPECT_EQ(Engine::Workers::PendingHandBacks(), 200);
    Frames(1);
    EXPECT_EQ(ran, 200);
    EXPECT_EQ(Engine::Workers::PendingHandBacks(), 0);
}

TEST_F(Workers, AFailingWorkIsLoggedAndItsCompletionStillRuns) {
    Engine::Debug::Capture log;
    bool done = false;
    Engine::Workers::Run([] { throw std::runtime_error("disk gone"); }, [&] { done = true; });
    Engine::Workers::WaitIdle();
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains("Worker task failed: disk gone"));
}

} // namespace
