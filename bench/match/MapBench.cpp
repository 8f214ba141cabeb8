// Layout check: clamping a full rack into the permitted area and testing every pair.

#include <benchmark/benchmark.h>

#include <vector>

#include "match/map/MapEditorUtils.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace {

void BM_CheckBallPos16(benchmark::State& state) {
    // The area and the ball list are static, so both are set afresh before the rack is built.
    MapEditorUtils::PermittedArea = {{1.12f, 0, -0.56f}, {-1.12f, 0, -0.56f}, {-1.12f, 0, 0.56f}, {1.12f, 0, 0.56f}};
    MapEditorUtils::balls.clear();
    std::vector<Engine::float3> rack;
    for (int i = 0; i < 16; ++i) {
        auto* b = Engine::GameObject::Create("b")->AddComponent<BallVoru::Mechanics::Ball>();
        b->id = i;
        // x runs from -0.9 to 0.9 in steps of 0.12 and z alternates, so the whole rack starts
        // inside the area.
        rack.push_back({-0.9f + 0.12f * static_cast<float>(i), 0, i % 2 ? 0.3f : -0.3f});
        MapEditorUtils::balls.emplace_back(b);
    }
    for (auto _ : state) {
        // The check may move balls, so each timed pass first puts the same rack back.
        for (size_t i = 0; i < rack.size(); ++i)
            MapEditorUtils::balls[i]->transform().SetLocalPosition(rack[i]);
        benchmark::DoNotOptimize(MapEditorUtils::CheckBallPos());
    }
    // The static list outlives this run, so it is emptied before the engine is reset.
    MapEditorUtils::balls.clear();
    Engine::Runtime::Reset();
    Voru::Core::Physics::PhysicsStaticParams::ResetToDefaults();
}
BENCHMARK(BM_CheckBallPos16)->Unit(benchmark::kMicrosecond);

} // namespace
