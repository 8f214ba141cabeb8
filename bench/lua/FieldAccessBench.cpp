// The cost of one script access to a native field, by how the object lives: the
// lifetime check on every access must stay within 20 ns. Each iteration is one Lua
// loop of kReads field reads; the figure to read is the time per read (items).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/LiveToken.h"
#include "platform/lua/LuaClass.h"

namespace {

constexpr int kReads = 1000;

struct Ball {
    int value = 1;
};

struct Table {
    int id = 0; // cue is not at the table's own address
    Ball cue;
    std::vector<Ball> balls{Ball{}, Ball{}, Ball{}};
};

struct Watched {
    Engine::LiveToken liveToken;
    Ball cue;
};

Table gTable;

void Run(benchmark::State& st, const char* setup) {
    Lua::LuaState state;
    Lua::LuaClass<Ball>(state, "Ball").Constructor<>().Field("value", &Ball::value);
    Lua::LuaClass<Table>(state, "Table").Constructor<>().Field("cue", &Table::cue).Field("balls", &Table::balls);
    Lua::LuaClass<Watched>(state, "Watched").Field("cue", &Watched::cue);
    Watched watched;
    state.SetGlobal("shared", &gTable);
    state.SetGlobal("watched", &watched);
    state.DoString(setup);
    state.DoString("function reads(n) local s = 0 for i = 1, n do s = s + obj.value end return s end");
    auto reads = state.GetFunction("reads");
    for (auto _ : st)
        benchmark::DoNotOptimize(reads->Invoke<int>(kReads));
    st.SetItemsProcessed(st.iterations() * kReads);
    reads.reset();
}

void NativeOwned(benchmark::State& st) {
    Run(st, "obj = shared.cue");
}
void ScriptOwned(benchmark::State& st) {
    Run(st, "obj = Ball.New()");
}
void MemberOfScriptOwned(benchmark::State& st) {
    Run(st, "obj = Table.New().cue");
}
void WatchedByToken(benchmark::State& st) {
    Run(st, "obj = watched.cue");
}
void ListElement(benchmark::State& st) {
    Run(st, "obj = shared.balls[2]");
}

} // namespace

BENCHMARK(NativeOwned);
BENCHMARK(ScriptOwned);
BENCHMARK(MemberOfScriptOwned);
BENCHMARK(WatchedByToken);
BENCHMARK(ListElement);
