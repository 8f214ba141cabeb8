// Speed of the opponent's decisions on the shared tables (scenes/AiTable): one scored
// candidate on the mid-game table, and whole decisions (engine clock stepped, from the
// search to the fired shot) at the break, on the open table and in mid-game, with the
// placement and fallback solvers and with the eight-ball player's standard list. Each
// decision reports the evaluation simulator's full, two-ball and bounce runs it asked
// for, and the frames it was spread over.

#include <benchmark/benchmark.h>

#include <memory>

#include "ai/AIParamHelper.h"
#include "ai/EightBallAI.h"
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

// Decisions of the player p on t in the two-computer test mode, so that it fires as
// soon as it is published; the counters of the last one.
void RunDecisions(benchmark::State& state, AiTable& t, Voru::Core::AI::AIBase& p) {
    PlayModeController::playMode = PlayMode::TwoAiBattle; // after the simulators' set-up
    int frames = 0;
    for (auto _ : state) {
        Physics::Instance().randNow = 20240131;
        Physics::Instance().randSeedAfterShot = 987654321;
        t.ai->ResetCounts();
        p.CalculateAI();
        p.StartAIShot();
        frames = t.RunFrames([&] {
            p.Update();
            return !p.HasCalculateAI;
        });
    }
    PlayModeController::playMode = PlayMode::PlayerAI;
    state.counters["full"] = t.ai->full;
    state.counters["twoBall"] = t.ai->twoBall;
    state.counters["bounce"] = t.ai->bounce;
    state.counters["frames"] = frames;
    state.counters["score"] = p.maxAISolve.score;
}

Voru::Core::AI::AIParamModel Row(std::int64_t matchIndex) {
    auto row = Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(static_cast<int>(matchIndex));
    row.id = static_cast<int>(matchIndex);
    row.aiType = 1;
    return row;
}

// A whole decision of the opponent (player 1) with the placement and fallback solvers.
// range(0): the table; range(1): the match index of the parameter row (255262 the
// default, 562499 the strongest).
void BM_Decision(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    AiTable t(VORU_CONTENT_DIR);
    SetUp(t, static_cast<Table>(state.range(0)));
    auto p = t.MakePlayer(Row(state.range(1)), CoreSolvers);
    RunDecisions(state, t, *p);
}
BENCHMARK(BM_Decision)
    ->ArgNames({"table", "row"})
    ->Args({static_cast<int>(Table::Rack), 255262})
    ->Args({static_cast<int>(Table::OpenTable), 255262})
    ->Args({static_cast<int>(Table::MidGame), 255262})
    ->Args({static_cast<int>(Table::MidGame), 562499})
    ->Unit(benchmark::kMillisecond);

// The same with the eight-ball player's standard list (placement, auto aim,
// combinations, kicks, fallback).
void BM_StandardListDecision(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    AiTable t(VORU_CONTENT_DIR);
    SetUp(t, static_cast<Table>(state.range(0)));
    Voru::Core::AI::EightBallAI p(t.scene.Game().TableDataController_.get(), nullptr, t.ai.get(), t.manager.get(),
                                  t.scene.Game().GameLogic.get(), float3{}, &t.listener);
    p.Init(false, Row(state.range(1)));
    RunDecisions(state, t, p);
}
BENCHMARK(BM_StandardListDecision)
    ->ArgNames({"table", "row"})
    ->Args({static_cast<int>(Table::Rack), 255262})
    ->Args({static_cast<int>(Table::OpenTable), 255262})
    ->Args({static_cast<int>(Table::MidGame), 255262})
    ->Args({static_cast<int>(Table::OpenTable), 562499})
    ->Args({static_cast<int>(Table::MidGame), 562499})
    ->Unit(benchmark::kMillisecond);

} // namespace
