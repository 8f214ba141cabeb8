// Speed of the aiming guide line and the shot log: one aim update on the open table
// (the guide line's simulation, the drawer's scan of its record and the drawing),
// drawing alone for sixteen balls (and its allocations once warm), and appending a shot
// to a log of a hundred shots (the file rewritten whole).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "match/GameManager.h"
#include "match/PhyLogHelper.h"
#include "match/TrajectoryManager.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "playback/PhysicsManager.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionTrajectory.h"

namespace {

std::atomic<std::int64_t> allocations{0};

} // namespace

// Counts every allocation, so a benchmark can report how many its loop made. (GCC
// cannot see that this new and delete are a pair.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Voru::App;
using Engine::float3;

namespace {

struct AimingMatch {
    BreakScene scene;

    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = 3;
        return s;
    }
    AimingMatch() : scene(Settings()) { scene.Root().trajectoryManager->Init(16); }
};

// The guide line of a break aim at half power, a little to the side each time.
void BM_AimUpdate_OpenTable(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    AimingMatch match;
    auto& sim = *match.scene.Game().PhysicsPredictionTrajectory();
    TrajectoryManager& drawer = *match.scene.Root().trajectoryManager;
    int i = 0;
    for (auto _ : state) {
        const float angle = 0.01f * static_cast<float>(i++ % 7 - 3);
        sim.RunShot(1900.0f, 0.0f, 0.0f, 0.0f, {std::sin(angle), std::cos(angle)}, 0.0f, true, 3);
        drawer.RefreshTrajectory();
        benchmark::DoNotOptimize(drawer.ballCheckersShown.data());
    }
}
BENCHMARK(BM_AimUpdate_OpenTable)->Unit(benchmark::kMicrosecond);

// Drawing a record of sixteen balls, each with three pieces of 40 points and a ghost.
void BM_RefreshTrajectory_16Balls(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    Engine::Runtime::Reset();
    auto* root = Engine::GameObject::Create("Root");
    auto* drawer = root->AddComponent<TrajectoryManager>();
    drawer->FindException = [](int id) { return id == 8; };
    drawer->Init(16);
    for (int b = 0; b < 16; ++b) {
        for (int k = 0; k < 3; ++k) {
            auto& line = drawer->trajectoryPositions[static_cast<size_t>(b)].emplace_back();
            for (int p = 0; p < 40; ++p) {
                line.push_back({0.01f * static_cast<float>(p + 40 * k), 0.0f, 0.02f * static_cast<float>(b)});
            }
        }
        drawer->ballCheckerPositions.push_back({0.1f * static_cast<float>(b), 0.0f, 0.0f});
    }
    drawer->RefreshTrajectory(); // warm: every piece and ghost made once
    const std::int64_t before = allocations.load();
    for (auto _ : state) {
        drawer->RefreshTrajectory();
    }
    state.counters["allocs_per_draw"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    Engine::Runtime::Reset();
}
BENCHMARK(BM_RefreshTrajectory_16Balls)->Unit(benchmark::kMicrosecond);

// Appending the 101st shot of a log (sixteen balls each) and rewriting its file.
void BM_LogShotData_100Shots(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    const auto dir = std::filesystem::temp_directory_path() / "voru-bench-shot-log";
    std::filesystem::remove_all(dir);
    Engine::AppPaths::SetDataPath(dir);
    std::filesystem::create_directories(Engine::Application::persistentDataPath());
    PhyLogHelper::Enabled = true;
    PhyLogHelper::CreateNewLog();
    std::vector<Voru::Core::Physics::BallListener> balls(16);
    std::vector<Voru::Core::Physics::BallListener*> list;
    for (int i = 0; i < 16; ++i) {
        balls[static_cast<size_t>(i)].ID = i;
        balls[static_cast<size_t>(i)].PhysicsPosition = {0.05f * static_cast<float>(i), 0.0f, 0.1f};
        list.push_back(&balls[static_cast<size_t>(i)]);
    }
    for (int s = 0; s < 100; ++s) {
        PhyLogHelper::LogShotData(list, 3800.0f, 0.1f, -0.2f, 3.0f, {0.0f, 1.0f}, 0.0f, 12345 + s);
    }
    for (auto _ : state) {
        PhyLogHelper::LogShotData(list, 3800.0f, 0.1f, -0.2f, 3.0f, {0.0f, 1.0f}, 0.0f, 777);
        state.PauseTiming();
        PhyLogHelper::replayList.front().data.pop_back(); // back to 100 shots
        state.ResumeTiming();
    }
    PhyLogHelper::Enabled = false;
    PhyLogHelper::replayList.clear();
    PhyLogHelper::replayPathList.clear();
    Engine::AppPaths::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogShotData_100Shots)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
