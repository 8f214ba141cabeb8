// Per-call cost of the truncation and of one free-motion step: both run in every
// simulated step of every shot the opponent tries.

#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using Engine::float3;
using Engine::quaternion;

namespace {

// Magnitudes across the range the simulator sees: positions, speeds, spins, tiny residues.
constexpr std::array<float, 16> kInputs = {0.0123456f, -3.14159265f, 123456.7f, 0.5683575f,    -1.120525f,   742.38f,
                                           5e-6f,      -0.00098017f, 2.5f,      -1830.2715f,   0.031307694f, 99999.99f,
                                           -0.25f,     7e-5f,        64.0f,     -0.0007589744f};

void BM_FixFloat(benchmark::State& state) {
    const int version = static_cast<int>(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        float r = MathHelper::FixFloat(kInputs[i], version);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & 15u;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixFloat)->Arg(0)->Arg(1);

void LoadDefaultSet() {
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/PhysicsParams.json");
    std::stringstream ss;
    ss << in.rdbuf();
    PhysicsStaticParams::ResetToDefaults();
    Engine::Debug::Capture quiet;
    PhysicsStaticParams::LogToParams(ss.str());
}

// One step of a ball in motion; the state is restored every 64 steps so that the ball
// keeps moving (a resting ball would be a cheaper path).
void BM_NormalPhysics(benchmark::State& state) {
    LoadDefaultSet();
    Physics& phy = Physics::Instance();
    phy.init1(true, true, false, true, 0, false);
    BallListener ball;
    ball.Init();
    const bool sliding = state.range(0) == 1;
    const float3 v0{0.8f, 0.0f, -0.3f};
    const float3 w0 = sliding ? float3{250.0f, 40.0f, -900.0f}
                              : float3{-0.3f / (0.031307694f * Physics::k), 0.0f, -0.8f / (0.031307694f * Physics::k)};
    float3 pos;
    float3 v = v0;
    float3 w = w0;
    quaternion rot;
    float moved = 0.0f;
    int n = 0;
    for (auto _ : state) {
        phy.NormalPhysics(pos, v, w, rot, moved, PhysicsStaticParams::PhyInterval, true, 0);
        benchmark::DoNotOptimize(moved);
        if (++n == 64) {
            n = 0;
            pos = {};
            v = v0;
            w = w0;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(sliding ? "sliding" : "rolling");
}
BENCHMARK(BM_NormalPhysics)->Arg(0)->Arg(1);

} // namespace
