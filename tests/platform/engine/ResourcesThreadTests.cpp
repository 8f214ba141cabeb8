/*
 * Starts 32 asynchronous loads for 16 image files at once, runs frames until the workers' results
 * have been delivered, and checks that both requests for a path yield the same texture.
 */
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Workers.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace {

class AsyncResources : public EngineTest::EngineTest {};

// Many files read on the workers at once; each result lands on the main thread.
TEST_F(AsyncResources, ConcurrentWorkerReadsEachCompleteOnce) {
    const auto png = ::EngineTest::PngBytes(3, 3);
    std::vector<Engine::Task<Engine::Asset*>> loads;
    for (int i = 0; i < 16; ++i) {
        const auto p = temp.path() / "content" / "sheet" / ("i" + std::to_string(i) + ".png");
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so each file is complete before
        // any load starts.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    for (int i = 0; i < 16; ++i) {
        loads.push_back(Engine::Resources::LoadAsync("sheet/i" + std::to_string(i)));
        // The second request directly follows the first, so loads[i] and loads[i + 1] form a pair
        // for every even i.
        loads.push_back(Engine::Resources::LoadAsync("sheet/i" + std::to_string(i)));
    }
    for (int f = 0; f < 50; ++f) {
        // Waiting first lets the reads finish, and the frame then gives their results a chance to
        // land on the main thread.
        Engine::Workers::WaitIdle();
        Frames(1);
    }
    for (std::size_t i = 0; i < loads.size(); i += 2) {
        ASSERT_TRUE(loads[i].IsCompletedSuccessfully());
        auto* tex = dynamic_cast<Engine::Texture2D*>(loads[i].Result());
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->width(), 3);
        EXPECT_EQ(loads[i + 1].Result(), tex);
    }
}

} // namespace
