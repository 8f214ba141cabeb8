// Speed of the opponent's decisions on the shared tables (scenes/AiTable): one scored
// candidate on the mid-game table, and whole decisions (engine clock stepped, from the
// search to the fired shot) at the break, on the open table and in mid-game, with the
// placement and fallback solvers. Each decision reports the evaluation simulator's
// full, two-ball and bounce runs it asked for, and the frames it was spread over.

#include <benchmark/benchmark.h>

#include <memory>

#include "ai/AIParamHelper.h"
#include "ai/MoveWhiteBallSolver.h"
#include "ai/WorstSolver.h"
#include "physics/Physics.h"
#include "platform/engine/Debug.h"
#include "rules/PlayModeController.h"
#include "scenes/AiTable.h"

using Engine::float2;
using Engine::float3;
using Voru::App::AiTable;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;

namespace {

enum class Table { Rack, OpenTable, MidGame };

void SetUp(AiTable& t, Table which) {
    switch (which) {
    case Table::Rack:
        t.Rack();
        break;
    case Table::OpenTable:
        t.OpenTable();
        break;
    case Table::MidGame:
        t.MidGame();
        break;
    }
}

void CoreSolvers(AiTable::Player& p) {
    p.AiLogicSolvers.push_back(std::make_unique<Voru::Core::AI::MoveWhiteBallSolver>(p));
    p.AiLogicSolvers.push_back(std::make_unique<Voru::Core::AI::WorstSolver>(p));
}

// One EvaluateAI of a candidate on the mid-game table: the pot of stripe 9 at the given
// power; the second argument 1 adds the spin (0.5, 0.5) ball radii.
void BM_EvaluateAI_MidGame(benchmark::State& state) {
    AiTable t(VORU_CONTENT_DIR);
    t.MidGame();
    auto p = t.MakePlayer(Voru::App::DefaultRow(), {});
    p->WhiteBallPos = t.manager->ballsListener[0]->PhysicsPosition;
    const float3 aim = t.manager->ballsListener[9]->PhysicsPosition - p->WhiteBallPos;
    const float power = static_cast<float>(state.range(0));
    const float tip = state.range(1) != 0 ? 0.5f : 0.0f;
    int frames = 0;
    for (auto _ : state) {
        int my = 0;
        int ene = 0;
        auto left = p->EvaluateAI(power, tip, tip, 0.0f, aim.z, aim.x, my, ene);
        benchmark::DoNotOptimize(left.data());
        frames = t.ai->frameCount;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_EvaluateAI_MidGame)
    ->Args({1500, 0})
    ->Args({2500, 0})
    ->Args({3500, 0})
    ->Args({2500, 1})
    ->Unit(benchmark::kMicrosecond);

// A whole decision of the opponent (player 1), in the two-computer test mode so that it
// fires as soon as it is published. range(0): the table; range(1): the match index of
// the parameter row (255262 the default, 562499 the strongest).
void BM_Decision(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    AiTable t(VORU_CONTENT_DIR);
    SetUp(t, static_cast<Table>(state.range(0)));
    auto row = Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(static_cast<int>(state.range(1)));
    row.id = static_cast<int>(state.range(1));
    row.aiType = 1;
    auto p = t.MakePlayer(row, CoreSolvers);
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
BENCHMARK(BM_Decision)
    ->ArgNames({"table", "row"})
    ->Args({static_cast<int>(Table::Rack), 255262})
    ->Args({static_cast<int>(Table::OpenTable), 255262})
    ->Args({static_cast<int>(Table::MidGame), 255262})
    ->Args({static_cast<int>(Table::MidGame), 562499})
    ->Unit(benchmark::kMillisecond);

} // namespace
