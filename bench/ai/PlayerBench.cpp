// Whole decisions of the eight-ball opponent with its standard solver list (placement,
// auto aim, combinations, kicks, fallback), engine clock stepped from the search to the
// fired shot, in the two-computer test mode so that it fires once published. Reports
// the evaluation simulator's full, two-ball and bounce runs per decision, so the time
// per candidate can be read against the count.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "ai/AIParamHelper.h"
#include "ai/EightBallAI.h"
#include "physics/Physics.h"
#include "platform/engine/Debug.h"
#include "rules/PlayModeController.h"
#include "scenes/AiTable.h"

using Voru::App::AiTable;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;

namespace {

// range(0): 0 the break, 1 the open table after a break, 2 mid-game; range(1): the
// match index of the parameter row (255262 the default, 562499 the strongest).
void BM_StandardListDecision(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    AiTable t(VORU_CONTENT_DIR);
    const std::function<void()> positions[] = {[&] { t.Rack(); }, [&] { t.OpenTable(); }, [&] { t.MidGame(); }};
    positions[state.range(0)]();
    auto row = Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(static_cast<int>(state.range(1)));
    row.id = static_cast<int>(state.range(1));
    row.aiType = 1;
    auto p = std::make_unique<Voru::Core::AI::EightBallAI>(t.scene.Game().TableDataController_.get(), nullptr,
                                                           t.ai.get(), t.manager.get(), t.scene.Game().GameLogic.get(),
                                                           Engine::float3{}, &t.listener);
    p->Init(false, row);
    PlayModeController::playMode = PlayMode::TwoAiBattle; // after the simulators' set-up
    int frames = 0;
    for (auto _ : state) {
        Physics::Instance().randNow = 20240131;
        Physics::Instance().randSeedAfterShot = 987654321;
        t.ai->ResetCounts();
        p->CalculateAI();
        p->StartAIShot();
        frames = t.RunFrames([&] {
            p->Update();
            return !p->HasCalculateAI;
        });
    }
    PlayModeController::playMode = PlayMode::PlayerAI;
    state.counters["full"] = t.ai->full;
    state.counters["twoBall"] = t.ai->twoBall;
    state.counters["bounce"] = t.ai->bounce;
    state.counters["frames"] = frames;
    state.counters["score"] = p->maxAISolve.score;
}
BENCHMARK(BM_StandardListDecision)
    ->ArgNames({"table", "row"})
    ->Args({0, 255262})
    ->Args({1, 255262})
    ->Args({2, 255262})
    ->Args({1, 562499})
    ->Args({2, 562499})
    ->Unit(benchmark::kMillisecond);

} // namespace
