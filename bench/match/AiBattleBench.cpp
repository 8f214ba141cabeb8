// Speed of the two-computer test match (scenes/AiBattleScene): a whole seeded game
// between two default-skill computer players, from the first search to the winner, with
// the CPU time per shot and the evaluation simulations it took; and one break of the
// break study with its score and the next rack.

#include <benchmark/benchmark.h>

#include "ai/AIBase.h"
#include "ai/AIParamHelper.h"
#include "platform/engine/Debug.h"
#include "scenes/AiBattleScene.h"

namespace {

using Voru::App::AiBattleScene;
using Voru::App::AiBattleSettings;

Voru::Core::AI::AISkillModel DefaultLevel() {
    Voru::Core::AI::AISkillModel row;
    static_cast<Voru::Core::AI::AIParamModel&>(row) = Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(255262);
    row.id = 255262;
    row.aiType = 1;
    row.power = row.spin = row.line = row.accuracy = 50;
    return row;
}

// Argument: the seed of the engine's random source.
void BM_SeededGame(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    long long shots = 0;
    long long simulations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AiBattleSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.seed = static_cast<std::uint32_t>(state.range(0));
        const Voru::Core::AI::TwoAiBattleParam pair{DefaultLevel(), DefaultLevel()};
        s.pairs = [pair, served = false](auto onPairs, auto) mutable {
            if (!served) {
                served = true;
                onPairs({pair});
            }
        };
        int games = 0;
        int gameShots = 0;
        s.hooks = [&](AiBattleGameManager& m) {
            m.onShot = [&](const AiBattleGameManager::ShotReport&) { gameShots += 1; };
            // The candidates the players scored by simulation in this game.
            m.onGame = [&](const AiBattleGameManager::GameReport&) {
                games += 1;
                simulations += Voru::Core::AI::AIBase::TestEvaluateCount;
            };
        };
        auto scene = std::make_unique<AiBattleScene>(s);
        state.ResumeTiming();
        scene->RunFrames([&] { return games > 0; }, 2000000);
        state.PauseTiming();
        if (games == 0) {
            state.SkipWithError("the game did not end");
        }
        shots += gameShots;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["shots"] = benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["simulations"] =
        benchmark::Counter(static_cast<double>(simulations), benchmark::Counter::kAvgIterations);
    // CPU time per shot.
    state.counters["per_shot"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeededGame)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

// One break of the break study: the shot, its score and the next rack.
void BM_BreakStudyBreak(benchmark::State& state) {
    Engine::Debug::Capture quiet;
    AiBattleSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    s.seed = 3;
    s.mode = AIBattleMatchMode::OpenTableScore;
    int breaks = 0;
    long long score = 0;
    s.hooks = [&](AiBattleGameManager& m) {
        m.onBreak = [&](const AiBattleGameManager::BreakReport& r) {
            breaks += 1;
            score += r.result.Score;
        };
    };
    AiBattleScene scene(s);
    for (auto _ : state) {
        const int before = breaks;
        scene.RunFrames([&] { return breaks > before; }, 1000);
    }
    state.counters["breaks"] = static_cast<double>(breaks);
    state.counters["score"] = breaks > 0 ? static_cast<double>(score) / breaks : 0.0;
}
BENCHMARK(BM_BreakStudyBreak)->Unit(benchmark::kMillisecond);

} // namespace
