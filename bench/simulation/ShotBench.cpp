// Whole shots through the shot simulator on the built-in table with the built-in physics
// set: the break of a full rack and a simple pot, recorded frame by frame and without
// recording (the opponent's evaluations run that way, hundreds per decision). The table is
// reset outside the timed part; the simulator is warm, so no step allocates.

#include <benchmark/benchmark.h>

#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "scenes/GoldenShots.h"

using namespace Voru::App;
using Engine::float3;

namespace {

SceneSettings Settings() {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    return s;
}

void SetUpShot(BreakScene& scene, const GoldenShot& shot) {
    if (shot.isBreak) {
        scene.Rack();
    } else {
        scene.Place({{0, shot.cuePos}, {shot.objectBall, shot.objectPos}}, true);
    }
}

void Shot(benchmark::State& state, int which, bool record) {
    Engine::Debug::Capture quiet;
    BreakScene scene(Settings());
    const GoldenShot& shot = GoldenShots()[static_cast<size_t>(which)];
    auto& sim = scene.Sim();
    sim.NeedRecordResult = record;
    const float3 from = shot.isBreak ? scene.Table().HeadSpot : shot.cuePos;
    const float3 to = shot.isBreak ? scene.Table().FootSpot : shot.aimAt;
    const auto cue = CueVector(from, to);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpShot(scene, shot);
        state.ResumeTiming();
        sim.RunShot(shot.power, 0.0f, 0.0f, 0.0f, cue, 0.0f, true, 1);
        frames = sim.frameCount;
    }
    const auto& c = sim.Counters();
    state.counters["frames"] = frames;
    state.counters["substeps"] = static_cast<double>(c.subSteps);
    state.counters["pairtests"] = static_cast<double>(c.pairTests);
    state.counters["cushiontests"] = static_cast<double>(c.cushionTests);
    state.counters["ballsteps"] = static_cast<double>(c.ballSteps);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BreakRecorded(benchmark::State& state) {
    Shot(state, 0, true);
}
void BM_BreakUnrecorded(benchmark::State& state) {
    Shot(state, 0, false);
}
void BM_PotRecorded(benchmark::State& state) {
    Shot(state, 3, true);
}
void BM_PotUnrecorded(benchmark::State& state) {
    Shot(state, 3, false);
}

BENCHMARK(BM_BreakRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakUnrecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PotRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PotUnrecorded)->Unit(benchmark::kMicrosecond);

} // namespace
