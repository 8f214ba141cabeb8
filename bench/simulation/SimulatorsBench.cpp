// Speed of the opponent's evaluations of one candidate (a full shot on a full rack and
// on mid-game tables, the two-ball shot, the cue-ball bounce), and of one guide-line run
// of a typical aim with the guide-line drawer. The opponent rates hundreds of candidates
// per decision and the aim line reruns whenever the aim moves, so both run many times a
// second. The counters give the work behind each figure: sub-steps, pair tests run,
// cushion tests run and ball-steps integrated.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "match/TrajectoryManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "scenes/BreakScene.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

using namespace Voru::App;
using Engine::float2;
using Engine::float3;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// A racked match table with its three simulators and the scene's drawer.
struct Match {
    BreakScene scene;
    Engine::GameObject* drawerObject = nullptr;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionManager> manager;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionTrajectory> guide;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionAI> ai;

    // The full rack, or only the given balls (id, position) at rest after the break.
    explicit Match(const std::vector<std::pair<int, float3>>& balls = {}) : scene(Settings()) {
        drawerObject = Engine::GameObject::Create("TrajectoryManager");
        drawerObject->AddComponent<TrajectoryManager>()->Init(16);
        manager = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
        guide = std::make_unique<PhysicsPrediction::PhysicsPredictionTrajectory>();
        ai = std::make_unique<PhysicsPrediction::PhysicsPredictionAI>();
        if (balls.empty()) {
            scene.Rack();
        } else {
            scene.Place(balls, true);
        }
        manager->Init();
        guide->Init();
        ai->Init();
        ai->_currentTableManager = manager.get();
    }
    ~Match() {
        ai.reset();
        guide.reset();
        manager.reset();
        Engine::Object::DestroyImmediate(drawerObject);
    }
    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        return s;
    }
    float3 Head() const { return scene.Table().HeadSpot; }
    float3 Foot() const { return scene.Table().FootSpot; }
};

// The work of the simulator's last shot beside the time.
void ReportWork(benchmark::State& state, const PhysicsPrediction::PhysicsPredictionBase& sim, int frames) {
    const auto& c = sim.Counters();
    state.counters["frames"] = frames;
    state.counters["substeps"] = static_cast<double>(c.subSteps);
    state.counters["pairtests"] = static_cast<double>(c.pairTests);
    state.counters["cushiontests"] = static_cast<double>(c.cushionTests);
    state.counters["ballsteps"] = static_cast<double>(c.ballSteps);
}

// Mid-game tables: the cue ball and six or eight object balls spread over the table.
std::vector<std::pair<int, float3>> MidGame(int balls) {
    static const std::vector<std::pair<int, float3>> all = {
        {0, {-0.3f, 0.0f, 0.05f}},  {1, {0.25f, 0.0f, -0.1f}}, {2, {0.6f, 0.0f, 0.3f}},
        {3, {0.9f, 0.0f, -0.35f}},  {4, {-0.7f, 0.0f, 0.35f}}, {5, {0.1f, 0.0f, 0.4f}},
        {6, {-0.2f, 0.0f, -0.38f}}, {7, {0.45f, 0.0f, 0.05f}}, {8, {0.75f, 0.0f, -0.05f}},
    };
    return {all.begin(), all.begin() + balls};
}

// One full-shot evaluation from the head spot into the full rack; the power is the
// argument (a soft shot into the rack, a break).
void BM_EvaluateAI_FullRack(benchmark::State& state) {
    Match m;
    const float power = static_cast<float>(state.range(0));
    const float2 cue = CueVector(m.Head(), m.Foot());
    const auto seed = Voru::Core::Physics::Physics::Instance().randSeedAfterShot;
    int frames = 0;
    for (auto _ : state) {
        int my = 0;
        int ene = 0;
        auto left = m.ai->EvaluateAI(0, m.Head(), power, 0.0f, 0.0f, 0.0f, cue, 0.0f, my, ene, true, seed, false);
        benchmark::DoNotOptimize(left.data());
        frames = m.ai->frameCount;
    }
    ReportWork(state, *m.ai, frames);
}
BENCHMARK(BM_EvaluateAI_FullRack)->Arg(1500)->Arg(3800)->Unit(benchmark::kMicrosecond);

// One full-shot evaluation on a mid-game table of 7 or 9 balls (the argument): the cue
// ball at a medium power onto ball 1.
void BM_EvaluateAI_MidGame(benchmark::State& state) {
    const auto balls = MidGame(static_cast<int>(state.range(0)));
    Match m(balls);
    const float3 from = balls[0].second;
    const float2 cue = CueVector(from, balls[1].second);
    const auto seed = Voru::Core::Physics::Physics::Instance().randSeedAfterShot;
    int frames = 0;
    for (auto _ : state) {
        int my = 0;
        int ene = 0;
        auto left = m.ai->EvaluateAI(0, from, 1500.0f, 0.0f, 0.0f, 0.0f, cue, 0.0f, my, ene, true, seed, false);
        benchmark::DoNotOptimize(left.data());
        frames = m.ai->frameCount;
    }
    ReportWork(state, *m.ai, frames);
}
BENCHMARK(BM_EvaluateAI_MidGame)->Arg(7)->Arg(9)->Unit(benchmark::kMicrosecond);

// The two-ball evaluation of the same cue ball and ball 1 on the 9-ball table.
void BM_EvaluateTwoBall(benchmark::State& state) {
    const auto balls = MidGame(9);
    Match m(balls);
    const float3 from = balls[0].second;
    const float2 cue = CueVector(from, balls[1].second);
    const auto seed = Voru::Core::Physics::Physics::Instance().randSeedAfterShot;
    int frames = 0;
    for (auto _ : state) {
        const bool fell = m.ai->EvaluateTwoBall(0, from, 1, 1500.0f, 0.0f, 0.0f, 0.0f, cue, 0.0f, true, seed);
        benchmark::DoNotOptimize(fell);
        frames = m.ai->frameCount;
    }
    ReportWork(state, *m.ai, frames);
}
BENCHMARK(BM_EvaluateTwoBall)->Unit(benchmark::kMicrosecond);

// The cue-ball bounce evaluation: the cue ball sent at the far long cushion, where it
// comes back across the line z = 0.
void BM_EvaluateWhiteBallBounce(benchmark::State& state) {
    const auto balls = MidGame(9);
    Match m(balls);
    const float3 from = balls[0].second;
    const float2 cue = CueVector(from, float3{0.1f, 0.0f, 0.5f});
    const auto seed = Voru::Core::Physics::Physics::Instance().randSeedAfterShot;
    int frames = 0;
    for (auto _ : state) {
        float result = 0.0f;
        const bool found = m.ai->EvaluateWhiteBallBounce(0, from, true, 0.0f, result, 1500.0f, 0.0f, 0.0f, 0.0f, cue,
                                                         0.0f, true, seed);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(result);
        frames = m.ai->frameCount;
    }
    ReportWork(state, *m.ai, frames);
}
BENCHMARK(BM_EvaluateWhiteBallBounce)->Unit(benchmark::kMicrosecond);

// One guide-line run of the aim at the rack's apex with the preview power
// (GuideLinePowerRatio x the basic cue force), drawer bookkeeping and line building
// included.
void BM_GuideLine_TypicalAim(benchmark::State& state) {
    Match m;
    const float power = P::GuideLinePowerRatio * P::BasicForceValuePower;
    const float2 cue = CueVector(m.Head(), m.Foot());
    const auto seed = Voru::Core::Physics::Physics::Instance().randSeedAfterShot;
    int frames = 0;
    for (auto _ : state) {
        const bool ran = m.guide->RunShot(power, 0.0f, 0.0f, 0.0f, cue, 0.0f, true, seed);
        benchmark::DoNotOptimize(ran);
        frames = m.guide->frameCount;
    }
    ReportWork(state, *m.guide, frames);
}
BENCHMARK(BM_GuideLine_TypicalAim)->Unit(benchmark::kMicrosecond);

} // namespace
