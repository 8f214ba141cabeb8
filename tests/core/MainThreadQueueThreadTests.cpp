#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/core/GameManagerTestSupport.h"

namespace CoreTest {
namespace {

// Several threads post at once while the main thread runs frames: every action runs
// exactly once, on the main thread, in each poster's own order.
TEST_F(Registry, PostsFromSeveralThreadsAllRunOnceOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads); // touched on the main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                gm->DoActionInMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread)
                        ++offMain;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
        });
    while (ready < kThreads)
        std::this_thread::yield();
    go = true;
    // Frames run while the posters post.
    int frames = 0;
    auto total = [&] {
        size_t n = 0;
        for (const auto& v : seen)
            n += v.size();
        return n;
    };
    while (total() < static_cast<size_t>(kThreads * kPerThread) && frames < 1000000) {
        Engine::Runtime::RunFrame(0.001f);
        ++frames;
        if (frames % 64 == 0)
            std::this_thread::yield();
    }
    for (auto& p : posters)
        p.join();
    Frames(1);

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(gm->PendingMainThreadActions(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i) << "thread " << t;
    }
}

// Workers find the registry through its singleton while the main thread creates and
// destroys scene objects: the lookup must not race with the object registry.
TEST_F(Registry, WorkersReachTheRegistryThroughItsSingletonWhileObjectsComeAndGo) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::atomic<int> ran{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
                Velmo::Core::GameManager::Instance()->DoActionInMainThread([&] { ++ran; });
        });
    std::thread joiner([&] {
        for (auto& p : posters)
            p.join();
        done = true;
    });
    for (int frame = 0; !done || ran < kThreads * kPerThread; ++frame) {
        ASSERT_LT(frame, 1000000);
        Engine::Object::DestroyImmediate(Engine::GameObject::Create("churn " + std::to_string(frame)));
        Engine::Runtime::RunFrame(0.001f);
    }
    joiner.join();
    EXPECT_EQ(ran, kThreads * kPerThread);
}

} // namespace
} // namespace CoreTest
