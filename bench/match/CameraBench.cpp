// Camera framing: the camera scripts may frame the table every frame, so one call
// over the balls and the pockets must stay far below a frame's budget.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "match/camera/SmallestEnclosingCircle.h"
#include "match/camera/Trapezoid.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

// 16 balls spread over the cloth and the 6 pockets.
std::vector<Engine::float3> TablePoints() {
    std::vector<Engine::float3> points;
    // The fixed seed gives the same points on each run with the same standard library, so timings
    // can be compared.
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> x(-1.2f, 1.2f), z(-0.6f, 0.6f);
    for (int i = 0; i < 16; ++i)
        points.push_back({x(gen), 0, z(gen)});
    // Three x values times two z values give 6 pocket points, and with the 16 balls that makes the
    // 22 in the benchmark's name.
    for (float px : {-1.27f, 0.0f, 1.27f})
        for (float pz : {-0.64f, 0.64f})
            points.push_back({px, 0, pz});
    return points;
}

void BM_SetBestCamAngle22Points(benchmark::State& state) {
    auto* go = Engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->fieldOfView = 40;
    auto* trap = go->AddComponent<Trapezoid>();
    trap->theta = 60;
    trap->screenRatio = 16.0f / 9.0f;
    trap->InitWithCamera(*camera);
    trap->SetTheta(60);
    trap->secondOffsetAngle = 10;
    // Built once before the loop, so drawing random points is not timed.
    const auto points = TablePoints();
    for (auto _ : state) {
        trap->SetBestCamAngle(points);
        benchmark::DoNotOptimize(trap->markedCamPos);
    }
    // go, camera and trap are plain pointers that nothing here deletes, so the engine is reset
    // only after their last use.
    Engine::Runtime::Reset();
}
BENCHMARK(BM_SetBestCamAngle22Points)->Unit(benchmark::kMicrosecond);

void BM_MakeCircle(benchmark::State& state) {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<Point> points(static_cast<size_t>(state.range(0)));
    for (Point& p : points)
        p = {u(gen), u(gen)};
    for (auto _ : state)
        benchmark::DoNotOptimize(SmallestEnclosingCircle::MakeCircle(points));
    // Complexity() fits the growth of the time over this N, which takes the values 10, 100, 1000
    // and 10000.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MakeCircle)->RangeMultiplier(10)->Range(10, 10000)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace
