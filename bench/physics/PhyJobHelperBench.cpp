// Speed of the batch contact search and the batch motion step for one simulation
// step with 16 moving balls on the default table. These run hundreds of times per
// opponent decision.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/table/TableConfig.h"
#include "physics/table/TableDataController.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using P = PhysicsStaticParams;
using H = PhyJobHelper;

namespace {

constexpr int kBalls = 16;

std::string ReadContent(const char* name) {
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read content file ") + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fixed mid-shot scene: 16 balls spread over the default table, a third of them near
// the cushions, all moving. Deterministic (own generator) so runs compare.
struct Scene {
    TableDataController table;
    std::vector<BallListener> balls;

    Scene() {
        // The parameters, the Physics instance and the batch helper are shared by the whole
        // process, so each scene sets them up again and does not depend on which benchmark ran
        // before.
        P::ResetToDefaults();
        Physics::Instance().init1(true, true, false, true, 0, true);
        H::Init(30, 10);
        TableConfig config = TableConfig::Parse(ReadContent("TableConfig.json"));
        table.InitTable(config.TableDatas.at(0), 0.0f, 0.0f, 1.0f, 1.0f);
        // The area is read from the table, so this has to follow InitTable.
        H::SetPermittedAreaData(table.PhysicsTableArea);

        uint32_t s = 12345u;
        auto next = [&s] {
            // The unsigned product wraps modulo 2^32 by definition. Dropping the low 8 bits leaves
            // 24, which a float holds exactly, so the division by 2^24 cannot round up to 1.
            s = s * 1664525u + 1013904223u;
            return static_cast<float>(s >> 8) / 16777216.0f; // [0, 1)
        };
        balls.resize(kBalls);
        for (int i = 0; i < kBalls; ++i) {
            BallListener& b = balls[i];
            b.ID = i;
            const bool nearCushion = i % 3 == 0;
            // Both branches draw one number, so each ball uses seven draws wherever it lies.
            // Changing that count for one ball shifts the values of all the balls after it.
            const float x = nearCushion ? (next() < 0.5f ? -1.07f : 1.07f) : (next() * 2.0f - 1.0f) * 0.9f;
            const float z = (next() * 2.0f - 1.0f) * (nearCushion ? 0.5f : 0.4f);
            b.PhysicsPosition = {x, 0.0f, z};
            const float angle = next() * 6.2831855f;
            const float speed = 0.5f + next() * 2.5f;
            b.v = {speed * std::cos(angle), 0.0f, speed * std::sin(angle)};
            // A braced list is evaluated from left to right, so the three draws land in x, y and z
            // in a fixed order.
            b.w = {next() * 400.0f - 200.0f, next() * 100.0f - 50.0f, next() * 400.0f - 200.0f};
            b.Init();
        }
    }
    // The helper is static: destroying one scene disposes of it for any other scene still alive,
    // so only one may exist at a time.
    ~Scene() { H::Dispose(); }

    // The candidates of one step, gathered the way the shot simulator gathers them.
    void Gather(float dt) {
        // The three candidate lists belong to the static helper and outlive a call; without the
        // clears, each step would add to the candidates of the step before.
        H::ClearCheckBallCollideData();
        H::ClearCheckBoundaryCollideData();
        H::ClearCheckCornerCollideData();
        for (int m = 0; m < kBalls; ++m) {
            // Starting at m + 1 offers each pair once and no ball against itself: 16 * 15 / 2 =
            // 120 pairs.
            for (int i = m + 1; i < kBalls; ++i) {
                const BallListener& a = balls[m];
                const BallListener& b = balls[i];
                H::AddCheckBallCollideData(a.PhysicsPosition, b.PhysicsPosition, a.v, b.v, m, i, a.ID, b.ID, dt);
            }
        }
        const int C = static_cast<int>(table.CornerListeners.size());
        for (int m = 0; m < kBalls; ++m) {
            BallListener& b = balls[m];
            int pocket = -1;
            // The call also reports the nearest pocket and boards, which narrow the search below.
            // A pocket of -1 means that none is near.
            b.IsInSafeArea = table.PhysicsSafeArea.IsPointInSafeArea(b.PhysicsPosition, pocket, b.NearestBoardIndex);
            b.NearestPocketIndex = pocket;
            // A ball in the safe area gets no cushion, jaw or corner candidates; its ball pairs
            // were already added above.
            if (b.IsInSafeArea)
                continue;
            const float3 pos = b.PhysicsPosition;
            const float3 v = b.v;
            std::vector<int> runs;
            for (int r : b.NearestBoardIndex)
                if (r >= 0)
                    runs.push_back(r);
            // With no near board reported, all the board runs are searched rather than none.
            if (runs.empty())
                for (int r = 0; r < static_cast<int>(table.BoardListeners.size()); ++r)
                    runs.push_back(r);
            for (int L : runs) {
                const std::vector<Board>& segs = table.BoardListeners[L].Boards;
                for (size_t j = 0; j < segs.size(); ++j) {
                    // Segments take even ids and the corner after each takes the next odd one: run
                    // 0 gives 100, 101, 102, and segment 3 of run 2 gives 306. The ids stay
                    // distinct between runs up to 50 segments a run.
                    const int id = 100 * (L + 1) + 2 * static_cast<int>(j);
                    H::AddCheckBoundaryCollideData(true, pos, v, dt, segs[j].P1, segs[j].P2, m, b.ID, id);
                    if (j + 1 < segs.size())
                        H::AddCheckCornerCollideData(pos, v, segs[j].P1, segs[j].P1 - segs[j].P2,
                                                     segs[j + 1].P1 - segs[j + 1].P2, m, b.ID, id + 1, dt);
                }
            }
            auto jaws = [&](int p) {
                const PocketListener& k = table.PocketListeners[p];
                // The sum is the dot product of the velocity with a normal of the jaw edge; the y
                // of these flat points is the table's z. With P1 = (0, 0) and P2 = (1, 0) it
                // equals -v.z, so only a ball with positive v.z is added. Motion along the edge
                // gives 0 and is skipped.
                if ((k.P2.y - k.P1.y) * v.x + (k.P1.x - k.P2.x) * v.z < 0.0f)
                    H::AddCheckBoundaryCollideData(false, pos, v, dt, k.P2, k.P1, m, b.ID, 2 * p + 1);
                if ((k.P3.y - k.P4.y) * v.x + (k.P4.x - k.P3.x) * v.z < 0.0f)
                    H::AddCheckBoundaryCollideData(false, pos, v, dt, k.P3, k.P4, m, b.ID, 2 * p);
            };
            auto corner = [&](int c) {
                const CornerListener& k = table.CornerListeners[c];
                // Offset from the corner times velocity is negative only while the ball gets
                // closer: 0.1 to the right and moving left at 1 gives -0.1, so it is added.
                if ((pos.x - k.cornerposition.x) * v.x + (pos.z - k.cornerposition.y) * v.z < 0.0f)
                    H::AddCheckCornerCollideData(pos, v, k.cornerposition, k.cornervector1, k.cornervector2, m, b.ID, c,
                                                 dt);
            };
            if (pocket >= 0) {
                jaws(pocket);
                // Pocket p lies between corners 2p - 1 and 2p, so pocket 2 takes 3 and 4. Pocket 0
                // would give -1 and wraps to the last corner instead.
                corner(pocket == 0 ? C - 1 : 2 * pocket - 1);
                corner(2 * pocket);
            } else {
                for (int p = 0; p < static_cast<int>(table.PocketListeners.size()); ++p)
                    jaws(p);
                for (int c = 0; c < C; ++c)
                    corner(c);
            }
        }
    }
};

void BM_CheckCollideParallel16(benchmark::State& state) {
    Scene scene;
    // Gathered once and untimed: the loop measures the search alone, over the same candidates each
    // pass.
    scene.Gather(P::PhyInterval);
    for (auto _ : state) {
        // The arguments the search fills are made new in each pass, so one result cannot influence
        // the next search.
        float t = 100.0f;
        PhyCheckCollideType type{};
        int idx = 0, idx2 = 0, id = 0, target = 0;
        benchmark::DoNotOptimize(H::CheckCollideParallel(t, type, idx, idx2, id, target));
        benchmark::DoNotOptimize(t);
    }
    state.counters["pairs"] = H::CheckBallCollideCount();
    state.counters["cushions"] = H::CheckBoundaryCount();
    state.counters["corners"] = H::CheckCornerCount();
}
BENCHMARK(BM_CheckCollideParallel16);

// Gathering the candidates and searching them: the whole contact search of a step.
void BM_GatherAndCheckCollide16(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Gather(P::PhyInterval);
        float t = 100.0f;
        PhyCheckCollideType type{};
        int idx = 0, idx2 = 0, id = 0, target = 0;
        benchmark::DoNotOptimize(H::CheckCollideParallel(t, type, idx, idx2, id, target));
    }
}
BENCHMARK(BM_GatherAndCheckCollide16);

// The batch motion step of 16 moving balls: records added, moved, written back.
void BM_NormalPhysicsParallel16(benchmark::State& state) {
    Scene scene;
    // The motion step writes into scene.balls, so the records are filled from this copy and each
    // pass moves the same starting state.
    const std::vector<BallListener> start = scene.balls;
    for (auto _ : state) {
        // Without the clear the batch would grow by 16 records a pass.
        H::ClearBallMoveData();
        for (const BallListener& b : start)
            H::AddBallMoveData(b.PhysicsPosition, b.v, b.w, b.rot, b.ID);
        H::NormalPhysicsParallel(std::span<BallListener>(scene.balls), P::PhyInterval, state.range(0) != 0);
        benchmark::DoNotOptimize(scene.balls.data());
    }
}
BENCHMARK(BM_NormalPhysicsParallel16)->Arg(0)->Arg(1)->ArgName("rotation");

} // namespace
