// Speed of one playback frame of a match while a break shot rolls out, averaged over the
// whole break: the balls moved on the table and their views, the events routed through
// the eight-ball manager to the ball views, the rule object and the script callbacks (Lua
// functions). Scripts hear every hit, cushion and pocket of the break.

#include <benchmark/benchmark.h>

#include "match/EightBallVoruGameManager.h"
#include "match/GameManager.h"
#include "match/aibattle/AIListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValue.h"
#include "playback/PhysicsManager.h"
#include "scenes/BreakScene.h"

using namespace Voru::App;

namespace {

struct ScriptedMatch {
    BreakScene scene;
    Lua::LuaState lua;
    int ended = 0;

    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = 3;
        return s;
    }
    ScriptedMatch() : scene(Settings()) {
        lua.DoString("events = 0 function count() events = events + 1 end");
        const Lua::LuaFunction count = *lua.GetValue("count").GetIf<Lua::LuaFunction>();
        auto& game = dynamic_cast<EightBallVoruGameManager&>(scene.Game());
        game.lFuncOnPhyBallHitBall = Lua::ToCallback<int, int>(count);
        game.lFuncOnPhyBallHitBoard = Lua::ToCallback<int, int, int>(count);
        game.lFuncOnPhyBallInPocket = Lua::ToCallback<int, int, bool>(count);
        game.lFuncOnBeforeShot = Lua::ToCallback<>(count);
        game.lFuncOnFinishedCalculateShot = Lua::ToCallback<>(count);
        auto& pm = scene.Playback();
        pm.OnStartShot.Subscribe([&pm, &game] {
            game.StartPhyAnimation();
            pm.luaInMove = true;
        });
        pm.OnEndShot.Subscribe([this] { ++ended; });
    }
    // Sets the match up again (rack, live table, simulators) and breaks; the shot is then
    // played frame by frame.
    void Break() {
        scene.NewMatch();
        ended = 0;
        scene.Playback().StartPhyShotFromLua(3800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 3);
    }
};

void BM_PlaybackFrame_Break(benchmark::State& state) {
    static Engine::Debug::Capture quiet;
    ScriptedMatch match;
    match.Break();
    int frames = 0;
    int breaks = 1;
    // Each break is played to its end, then racked again (untimed).
    for (auto _ : state) {
        Engine::Runtime::RunFrame(1.0f / 60.0f);
        ++frames;
        if (match.ended > 0) {
            state.PauseTiming();
            match.Break();
            ++breaks;
            state.ResumeTiming();
        }
    }
    state.counters["breaks"] = breaks;
    state.counters["framesPerBreak"] = static_cast<double>(frames) / breaks;
    state.counters["scriptCalls"] = static_cast<double>(match.lua.GetValue("events").AsInteger().value_or(0));
}
BENCHMARK(BM_PlaybackFrame_Break)->Unit(benchmark::kMicrosecond);

// Set-up to the first round: the match scene built as it is loaded, its manager's whole
// set-up (table, ball objects, rack, the three simulators, the opponents) and the scene
// root's first frame, which starts the first round.
void BM_MatchSetUpToFirstRound(benchmark::State& state) {
    static Engine::Debug::Capture quiet;
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    s.rackSeed = 3;
    BaseVoruGameManager::AIListenerFactory = [] { return std::make_unique<AIListener>(); };
    for (auto _ : state) {
        BreakScene scene(s);
        Engine::Runtime::RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(scene.Game().GameLogic->RoundId);
        state.PauseTiming();
        scene.Game().OnDisable(); // the opponent's search of the first round stops
        state.ResumeTiming();
    }
    BaseVoruGameManager::AIListenerFactory = nullptr;
}
BENCHMARK(BM_MatchSetUpToFirstRound)->Unit(benchmark::kMillisecond);

} // namespace
