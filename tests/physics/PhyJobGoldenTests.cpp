// A break shot run through the batch module alone: every step gathers all candidates
// of the 16 balls, takes the earliest contact, applies the batch response, moves the
// other balls with the batch motion step and checks the pockets. The number of frames
// to rest, the balls pocketed and a hash of every frame's bit patterns are pinned, so
// a change of rounding or operation order in any batch job shows here, and the same
// values must come out of every compiler and optimisation level. An intended change
// updates them on purpose.
//
// The loop is a plain driver of the jobs, not the shot simulator: it gathers every
// cushion run for every ball (no safe area) and treats the whole shot as the break.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/table/TableConfig.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using P = PhysicsStaticParams;
using H = PhyJobHelper;

namespace {

std::string ReadContent(const char* name) {
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + name, std::ios::binary);
    // A file that cannot be opened is recorded as a failure, but the function still returns and
    // the caller carries on.
    EXPECT_TRUE(in) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Folds one float into the running hash. The multiplication after the xor makes the order of calls
// matter, and using the bits keeps 0.0 and -0.0 apart.
std::uint64_t Mix(std::uint64_t h, float f) {
    h ^= std::bit_cast<std::uint32_t>(f);
    return h * 1099511628211ull;
}

// Owns the table and the 16 balls of one break and drives the jobs over them. The constructor sets
// up process-wide state (parameters, the Physics instance, the job buffers) and the destructor
// puts it back, so two runs must not be alive at the same time.
struct BreakRun {
    TableDataController table;
    std::vector<BallListener> balls = std::vector<BallListener>(16);
    int frames = 0;
    int pocketed = 0;
    std::uint64_t hash = 14695981039346656037ull;

    explicit BreakRun(int version) {
        P::ResetToDefaults();
        {
            Engine::Debug::Capture quiet;
            P::LogToParams(ReadContent("PhysicsParams.json"));
        }
        // Set after the reset and the load, so that neither can replace the version under test.
        P::PhysicsVersion = version;
        Physics::Instance().init1(true, true, false, true, 0, true);
        Physics::Instance().setSeed(1);
        H::Init(30, 10);
        table.InitTable(TableConfig::Parse(ReadContent("TableConfig.json")).TableDatas.at(0), 0.0f, 0.0f, 1.0f, 1.0f);

        // Cue ball on the head spot, the rack's apex on the foot spot, 0.2 mm gaps.
        const float R = P::BallRadius;
        const float gap = 0.0002f;
        balls[0].localPosition = table.HeadSpot;
        int id = 1;
        for (int row = 0; row < 5; ++row) {
            for (int j = 0; j <= row; ++j) {
                // 0.8660254 is √3/2. With d = 2R + gap, rows lie 0.866d apart and shift by d/2 in
                // z, so touching neighbours within a row and across rows are equally d apart. Row
                // 4 spans z from -2d to 2d, and the ids run from 1 to 15.
                const float x = table.FootSpot.x + static_cast<float>(row) * (2.0f * R + gap) * 0.8660254f;
                const float z = (static_cast<float>(j) - static_cast<float>(row) * 0.5f) * (2.0f * R + gap);
                balls[id++].localPosition = {x, 0.0f, z};
            }
        }
        for (int i = 0; i < 16; ++i) {
            // The ID equals the index, so both can be used to name a ball.
            balls[i].ID = i;
            balls[i].PhysicsPosition = balls[i].localPosition;
            balls[i].Init();
        }
        balls[0].Shot(static_cast<float>(P::BaseForceValue), 0.0f, 0.1f * R, 0.0f, {0.0f, 1.0f}, 0.0f, false);
    }
    // Also runs when the test fails early, because an assertion in Run only leaves Run.
    ~BreakRun() {
        H::Dispose();
        P::ResetToDefaults();
        Physics::Instance().init1(false, false, false, false, 0, false);
        Physics::Instance().setSeed(0);
    }

    // Compares with exact zero, so a run ends only once the motion step sets the speeds to zero,
    // not merely close to it. Pocketed balls count as asleep.
    bool Sleeping() const {
        return std::all_of(balls.begin(), balls.end(), [](const BallListener& b) {
            return b.ballIsOut || (b.v.x == 0.0f && b.v.z == 0.0f && b.w.x == 0.0f && b.w.y == 0.0f && b.w.z == 0.0f);
        });
    }

    // Refills the candidate lists for the next dt seconds. Frame calls it before every search,
    // because the preceding sub-step has changed positions and velocities, and candidates left
    // over would describe the old state.
    void Gather(float dt) {
        H::ClearCheckBallCollideData();
        H::ClearCheckBoundaryCollideData();
        H::ClearCheckCornerCollideData();
        for (int m = 0; m < 16; ++m) {
            const BallListener& a = balls[m];
            if (a.ballIsOut)
                continue;
            // Starting at m + 1 lists each pair once, at most 120 pairs, and never a ball with
            // itself.
            for (int i = m + 1; i < 16; ++i) {
                const BallListener& b = balls[i];
                if (!b.ballIsOut)
                    H::AddCheckBallCollideData(a.PhysicsPosition, b.PhysicsPosition, a.v, b.v, m, i, m, i, dt);
            }
            for (size_t L = 0; L < table.BoardListeners.size(); ++L) {
                const std::vector<Board>& segs = table.BoardListeners[L].Boards;
                for (size_t j = 0; j < segs.size(); ++j) {
                    // Encodes run and segment in one number that Respond takes apart again: run 2,
                    // segment 3 gives 306, and the corner after that segment 307. Two digits hold
                    // the segment part, so a run may have at most 50 segments.
                    const int cid = 100 * static_cast<int>(L + 1) + 2 * static_cast<int>(j);
                    H::AddCheckBoundaryCollideData(true, a.PhysicsPosition, a.v, dt, segs[j].P1, segs[j].P2, m, m, cid);
                    // The corner lies at P1 of segment j, where it meets segment j + 1. The last
                    // segment has no successor and so adds no corner.
                    if (j + 1 < segs.size())
                        H::AddCheckCornerCollideData(a.PhysicsPosition, a.v, segs[j].P1, segs[j].P1 - segs[j].P2,
                                                     segs[j + 1].P1 - segs[j + 1].P2, m, m, cid + 1, dt);
                }
            }
            for (size_t p = 0; p < table.PocketListeners.size(); ++p) {
                const PocketListener& k = table.PocketListeners[p];
                const int pid = static_cast<int>(p);
                // The two sides of pocket p get the ids 2p + 1 and 2p. The false flag marks them
                // as pocket sides, which come back as InBoundary, so these small ids do not clash
                // with those of the cushions.
                H::AddCheckBoundaryCollideData(false, a.PhysicsPosition, a.v, dt, k.P2, k.P1, m, m, 2 * pid + 1);
                H::AddCheckBoundaryCollideData(false, a.PhysicsPosition, a.v, dt, k.P3, k.P4, m, m, 2 * pid);
            }
            for (size_t c = 0; c < table.CornerListeners.size(); ++c) {
                const CornerListener& k = table.CornerListeners[c];
                // The id is the plain index. Respond takes 100 and above for a cushion joint, so
                // there must be fewer than 100 of these corners.
                H::AddCheckCornerCollideData(a.PhysicsPosition, a.v, k.cornerposition, k.cornervector1, k.cornervector2,
                                             m, m, static_cast<int>(c), dt);
            }
        }
    }

    // Applies the response for the contact that the search chose. t is the time until that contact
    // within the sub-step, and i2 is used for ball contacts only. The ball state is passed in
    // member by member and updated in place.
    void Respond(PhyCheckCollideType type, int i1, int i2, int target, float t, float dt) {
        BallListener& a = balls[i1];
        if (type == PhyCheckCollideType::Ball) {
            BallListener& b = balls[i2];
            H::RealBallCollide(a.PhysicsPosition, b.PhysicsPosition, a.v, b.v, a.w, b.w, a.rot, b.rot,
                               a.frameMoveDistance, b.frameMoveDistance, t, true, false, true);
        } else if (type == PhyCheckCollideType::Boundary) {
            // Reverses the encoding in Gather: 306 gives run 306 / 100 - 1 = 2 and segment 6 / 2 =
            // 3.
            const Board& s = table.BoardListeners[target / 100 - 1].Boards[(target % 100) / 2];
            H::RealBoundaryCollide(a.PhysicsPosition, a.v, a.w, a.rot, a.frameMoveDistance, s.P1, s.P2, t, true, true);
        } else if (type == PhyCheckCollideType::InBoundary) {
            // Gathered as (P2, P1), responded to as (P1, P2).
            const PocketListener& k = table.PocketListeners[target / 2];
            // Odd ids mean the side P1 to P2. Even ids mean P3 to P4, which is passed in the same
            // order as it was gathered.
            const bool odd = target % 2 == 1;
            H::RealBoundaryCollide(a.PhysicsPosition, a.v, a.w, a.rot, a.frameMoveDistance, odd ? k.P1 : k.P3,
                                   odd ? k.P2 : k.P4, t, false, true);
        } else {
            // Joint ids are odd, so 1 is taken off before halving: 307 gives (7 - 1) / 2 = 3.
            const float2 point = target >= 100
                                     ? table.BoardListeners[target / 100 - 1].Boards[((target % 100) - 1) / 2].P1
                                     : table.CornerListeners[target].cornerposition;
            H::RealCornerCollide(a.PhysicsPosition, a.v, a.w, a.rot, a.frameMoveDistance, point, dt, t, true);
        }
    }

    // One frame, split at every contact; false when it would not end.
    bool Frame() {
        // Version 0 never takes less than 0.1 ms off the frame per sub-step, so a contact after
        // 0.02 ms still uses up 0.1 ms. Later versions have no such floor.
        const float minFrame = P::PhysicsVersion > 0 ? 0.0f : 1e-4f;
        float left = P::PhyInterval;
        // Without a floor, contacts at t = 0 use up no time and could repeat forever, so the
        // number of sub-steps is capped.
        for (int sub = 0; sub < 64; ++sub) {
            Gather(left);
            float t = 100.0f;
            PhyCheckCollideType type{};
            int i1 = -1, i2 = -1, id = -1, target = -1;
            const bool hit = H::CheckCollideParallel(t, type, i1, i2, id, target);
            // Runs up to the contact, or through the rest of the frame when there is none. t has a
            // meaning here only if hit is true.
            const float step = std::max(hit ? t : left, minFrame);
            if (hit)
                Respond(type, i1, i2, target, t, left);
            if (!hit || t > 0.0f) {
                H::ClearBallMoveData();
                for (int i = 0; i < 16; ++i) {
                    // Balls in the contact were already handled by Respond, and moving them again
                    // would count the time twice. A contact at t = 0 skips the move for the other
                    // balls as well.
                    const bool inContact = hit && (i == i1 || (type == PhyCheckCollideType::Ball && i == i2));
                    if (!balls[i].ballIsOut && !inContact)
                        H::AddBallMoveData(balls[i].PhysicsPosition, balls[i].v, balls[i].w, balls[i].rot, i);
                }
                H::NormalPhysicsParallel(std::span<BallListener>(balls), step, true);
            }
            H::ClearInHoleData();
            for (int i = 0; i < 16; ++i) {
                if (balls[i].ballIsOut)
                    continue;
                for (size_t p = 0; p < table.PocketListeners.size(); ++p) {
                    const PocketListener& k = table.PocketListeners[p];
                    H::AddInHoleData(k.P1, k.P3, balls[i].PhysicsPosition, balls[i].v, k.HoleCenter, k.HoleRadius, i, i,
                                     static_cast<int>(p));
                }
            }
            // Pockets are checked after the motion, over the same step. The callback takes the
            // ball out of all later gathering and motion, and the cleared speeds leave nothing of
            // its movement in the hash.
            H::CheckInHoleParallel(std::span<BallListener>(balls), step, false, [this](int, int ballId) {
                BallListener& b = balls[ballId];
                b.ballIsOut = true;
                b.v = float3{};
                b.w = float3{};
                ++pocketed;
            });
            left -= step;
            // A remainder no larger than the floor is dropped. Written as a negated comparison,
            // the test also ends the frame if left is NaN.
            if (!(left > minFrame))
                return true;
        }
        return false;
    }

    void Run() {
        while (!Sleeping() && frames < 3000) {
            // A fatal assertion needs a function returning void and leaves only this one, so the
            // test body still goes on to its own checks.
            ASSERT_TRUE(Frame()) << "frame " << frames << " never ends";
            ++frames;
            // Every frame adds 11 floats for each of the 16 balls, pocketed ones included. The
            // order of balls and of members is part of the pinned value.
            for (const BallListener& b : balls)
                for (float f : {b.PhysicsPosition.x, b.PhysicsPosition.z, b.v.x, b.v.z, b.w.x, b.w.y, b.w.z, b.rot.x,
                                b.rot.y, b.rot.z, b.rot.w})
                    hash = Mix(hash, f);
        }
    }
};

struct Golden {
    int version;
    int frames;
    int pocketed;
    std::uint64_t hash;
};

class PhyJobGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(PhyJobGolden, BreakShotToRest) {
    const Golden& g = GetParam();
    BreakRun run(g.version);
    run.Run();
    // Run stops without a failure at its frame limit, so reaching the limit is reported here.
    EXPECT_LT(run.frames, 3000) << "the break never comes to rest";
    EXPECT_EQ(run.frames, g.frames);
    EXPECT_EQ(run.pocketed, g.pocketed);
    EXPECT_EQ(run.hash, g.hash) << "hash 0x" << std::hex << run.hash;
    // The constructor sets the seed to 1, and drawing a number changes it. This must be read while
    // run is alive, because its destructor sets the seed to 0 and the check would then pass
    // without any draw.
    EXPECT_EQ(Physics::Instance().getSeed() != 1, true) << "the responses drew from the generator";
}

// The versions come to rest after different numbers of frames, 459 and 430, so each needs its own
// row. Neither break pockets a ball.
INSTANTIATE_TEST_SUITE_P(Versions, PhyJobGolden,
                         ::testing::Values(Golden{0, 459, 0, 0x7beacde533444423ull},
                                           Golden{1, 430, 0, 0x7895ac4f018e525ull}));

} // namespace
