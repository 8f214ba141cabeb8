/*
 * Lets several threads replace one file again and again, then checks that the survivor is one
 * writer's text in full. Each writer's text has its own letter and length, so a mixture of two can
 * be recognised without knowing who came last. Failures are gathered per thread and asserted after
 * the join.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Files.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Engine::Files;

namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writers in other threads stand for writers in other processes: each has a temporary
// of its own, so none fails for another's rename.
TEST(FilesThreads, WritersOfOneFileAtOnceEachReplaceItWhole) {
    EngineTest::TempDir temp;
    const auto file = temp.path() / "shared.txt";
    constexpr int kWriters = 4;
    constexpr int kRounds = 50;
    // One list per writer, so the threads share no container and need no lock.
    std::vector<std::string> failures[kWriters];
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            const std::string text(1000 + w, static_cast<char>('a' + w));
            for (int i = 0; i < kRounds; ++i) {
                std::string why;
                if (!Files::TryWriteAtomic(file, text, &why))
                    failures[w].push_back(why);
            }
        });
    for (auto& t : writers)
        t.join();
    for (const auto& f : failures)
        EXPECT_TRUE(f.empty()) << f.front();
    const std::string last = Slurp(file);
    // Checked first because the subtraction below is unsigned and would wrap for a shorter file.
    ASSERT_GE(last.size(), 1000u);
    // The length names the writer: 1002 bytes must all be 'c', since 'a' + 2 is 'c'.
    EXPECT_EQ(last, std::string(last.size(), static_cast<char>('a' + (last.size() - 1000))));
    EXPECT_EQ(EngineTest::FolderNames(temp.path()), std::vector<std::string>{"shared.txt"});
}

} // namespace
