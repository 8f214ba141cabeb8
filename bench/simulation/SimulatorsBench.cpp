// Speed of the opponent's evaluation of one candidate on a full rack, and of one
// guide-line run of a typical aim with the guide-line drawer. The opponent rates
// hundreds of candidates per decision and the aim line reruns whenever the aim moves,
// so both run many times a second.

#include <benchmark/benchmark.h>

#include <memory>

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

    Match() : scene(Settings()) {
        drawerObject = Engine::GameObject::Create("TrajectoryManager");
        drawerObject->AddComponent<TrajectoryManager>()->Init(16);
        manager = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
        guide = std::make_unique<PhysicsPrediction::PhysicsPredictionTrajectory>();
        ai = std::make_unique<PhysicsPrediction::PhysicsPredictionAI>();
        scene.Rack();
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
    state.counters["frames"] = frames;
}
BENCHMARK(BM_EvaluateAI_FullRack)->Arg(1500)->Arg(3800)->Unit(benchmark::kMicrosecond);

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
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GuideLine_TypicalAim)->Unit(benchmark::kMicrosecond);

} // namespace
