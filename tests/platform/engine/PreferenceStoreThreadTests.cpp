/*
 * Lets four threads change and save one shared store at the same time, then reads the file with a
 * fresh store to check that it is whole and holds every thread's last value.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/PreferenceStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

// Saves from several threads at once never leave a mixed file behind.
TEST(PreferenceStoreThreads, ConcurrentSavesLeaveAWholeFile) {
    EngineTest::TempDir temp;
    const auto file = temp.path() / "PlayerPrefs.json";
    Engine::PreferenceStore store(file);
    // 200 values of 100 characters make each save write over 20,000 bytes, which gives overlapping
    // saves room to collide.
    for (int i = 0; i < 200; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    std::vector<std::thread> savers;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        savers.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                store.SetInt("writer" + std::to_string(t), i);
                if (!store.Save())
                    ++failures;
            }
        });
    for (auto& s : savers)
        s.join();
    EXPECT_EQ(failures, 0);
    Engine::PreferenceStore reread(file);
    EXPECT_EQ(reread.GetLoadState(), Engine::PreferenceStore::LoadState::Loaded);
    // Each thread's last write is 9, followed by a save, so the final file must hold all four. The
    // default of -1 would reveal a lost key.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(reread.GetInt("writer" + std::to_string(t), -1), 9);
}

} // namespace
