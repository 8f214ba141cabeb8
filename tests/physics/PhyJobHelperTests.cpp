/*
 * Checks the numbers produced by the physics job helpers: contact search, pocket capture, ball
 * motion, collision responses and buffer capacities. The tests queue records through the static
 * PhyJobHelper, run a search or step over its buffers and read back the results, so records of one
 * case have to be cleared before the next. Parameters, buffers and the random seed are shared
 * static state, which the fixture sets before a test and puts back afterwards. Another group
 * compares fast paths with the plain computation, mostly bit for bit, on random input from fixed
 * seeds. Counters in those tests demand a minimum of relevant cases, so a comparison cannot pass
 * by not being reached.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/detail/PhyJobMath.h"
#include "physics/jobs/PhyCheckJobs.h"
#include "physics/jobs/PhyCollideJobs.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/jobs/PhyMoveJobs.h"
#include "physics/table/BoardListener.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableConfig.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Jobs.h"
#include "platform/engine/LogBuffers.h"
#include "platform/engine/NativeArray.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using Engine::quaternion;
using P = PhysicsStaticParams;
using H = PhyJobHelper;

namespace {

// The generator state after n draws from seed.
int64_t Advance(int64_t seed, int n) {
    // Draws from a local generator, so the shared Physics seed is left alone. Comparing the result
    // with phy.getSeed() counts the draws a response made: after setSeed(1), a seed equal to
    // Advance(1, 3) means three draws.
    PhyJobRandom r{seed};
    for (int i = 0; i < n; ++i)
        r.rand();
    return r.seed;
}

// Gives its tests a common start: default parameters, seed 1 and buffers for 30 balls and 10
// pockets. Tests may change statics freely, because TearDown restores the defaults.
class PhyJobTest : public ::testing::Test {
protected:
    Physics& phy = Physics::Instance();
    void SetUp() override {
        // The defaults come back first, because the BallListener below derives a constant from the
        // radius that is current at that moment.
        P::ResetToDefaults();
        phy.init1(true, true, false, true, 0, true);
        // A known seed is what lets the response tests compare getSeed() with Advance(1, n).
        phy.setSeed(1);
        BallListener b;
        b.Init(); // constantphy for the default radius
        H::Init(30, 10);
    }
    // Runs after a failed ASSERT as well, so a test that stops halfway does not pass its
    // parameters or aim deviation on. Some tests have already called Dispose themselves, so a
    // second Dispose must be harmless.
    void TearDown() override {
        H::Dispose();
        P::ResetToDefaults();
        phy.init1(false, false, false, false, 0, false);
        phy.setSeed(0);
        phy.deviation = phy.deviation_a = phy.deviation_b = 0.0f;
    }
    // Read at the call and not stored, so it follows the static if a test changes the radius.
    // Twice this value is the distance of two touching balls.
    float R() const { return P::BallRadius; }
};

// ---- Platform shim -----------------------------------------------------------------------

struct Squares {
    // Points at the test's own array, so the results land there whatever becomes of the job
    // object. An index writes its own slot and no other, which lets indices run in any order or at
    // once.
    Engine::NativeArray<int>* out;
    void Execute(int i) { (*out)[i] = i * i; }
};

TEST(EngineJobs, NativeArraysAreZeroFilledFixedAndChecked) {
    Engine::NativeArray<quaternion> q(3);
    EXPECT_EQ(q.Length(), 3);
    // A default quaternion is the identity with w = 1, so w = 0 tells zeroed memory from
    // constructed elements. An element read before it is written is therefore not a valid
    // rotation.
    EXPECT_EQ(q[2].w, 0.0f) << "zero-filled, not default-constructed";
    EXPECT_THROW(q[3], std::out_of_range);
    EXPECT_THROW(q[-1], std::out_of_range);
    q.Dispose();
    EXPECT_FALSE(q.IsCreated());
    EXPECT_EQ(q.Length(), 0);

    Engine::NativeArray<int> out(4);
    Squares job{&out};
    Engine::Jobs::RunParallelFor(job, 4);
    EXPECT_EQ(out[3], 9);
}

// ---- Buffers -----------------------------------------------------------------------------

TEST_F(PhyJobTest, InitAsTheGameCallsItGivesTheDocumentedCapacities) {
    // With 30 balls and 10 pockets the sizes follow as 30 * 29 / 2 = 435 pairs, 30 * 10 * 3 = 900
    // cushions, 30 * 10 * 2 = 600 corners and 30 * 10 = 300 pocket records. The same products give
    // 4 * 3 / 2 = 6 and 4 * 2 * 3 = 24 for the smaller Init below.
    EXPECT_TRUE(H::HasAllocated());
    EXPECT_EQ(H::BallMoveCapacity(), 30);
    EXPECT_EQ(H::CheckBallCollideCapacity(), 435);
    EXPECT_EQ(H::CheckBoundaryCapacity(), 900);
    EXPECT_EQ(H::CheckCornerCapacity(), 600);
    EXPECT_EQ(H::InHoleCapacity(), 300);

    // Leaves one record queued, so the zero count after the second Init proves a reset and not
    // merely an unused buffer.
    H::AddBallMoveData({}, {}, {}, {}, 0);
    H::Init(4, 2); // re-initialising frees and reallocates
    EXPECT_EQ(H::MoveCount(), 0);
    EXPECT_EQ(H::CheckBallCollideCapacity(), 6);
    EXPECT_EQ(H::CheckBoundaryCapacity(), 24);
    H::Dispose();
    EXPECT_FALSE(H::HasAllocated());
    EXPECT_EQ(H::InHoleCapacity(), 0);
}

// The numbers are pinned because reordering the enumerators would still compile. Zero is none of
// the four, so the empty type{} that other tests pass in cannot be mistaken for an answer.
TEST_F(PhyJobTest, CollideTypeValues) {
    EXPECT_EQ(static_cast<int>(PhyCheckCollideType::Ball), 1);
    EXPECT_EQ(static_cast<int>(PhyCheckCollideType::Boundary), 2);
    EXPECT_EQ(static_cast<int>(PhyCheckCollideType::Corner), 3);
    EXPECT_EQ(static_cast<int>(PhyCheckCollideType::InBoundary), 4);
}

TEST_F(PhyJobTest, AddingPastACapacityIsRefusedNamingTheBuffer) {
    H::Init(2, 1); // 1 pair, 6 cushions, 4 corners, 2 pockets, 2 moves
    // Fills the single pair slot that 2 * 1 / 2 allows; the next pair is the one that must be
    // refused.
    H::AddCheckBallCollideData({}, {}, {}, {}, 0, 1, 0, 1, 0.02f);
    // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
    try {
        H::AddCheckBallCollideData({}, {}, {}, {}, 0, 1, 0, 1, 0.02f);
        FAIL() << "second pair accepted";
    } catch (const PhyJobCapacityError& e) {
        EXPECT_NE(std::string(e.what()).find("_checkBallCollideDataArr"), std::string::npos) << e.what();
    }
    // The refusal must come before the count is raised: the count still names one valid record and
    // none beyond the end.
    EXPECT_EQ(H::CheckBallCollideCount(), 1);
    // Clearing resets the count but keeps the allocation, so the same record fits again without
    // another Init.
    H::ClearCheckBallCollideData();
    EXPECT_NO_THROW(H::AddCheckBallCollideData({}, {}, {}, {}, 0, 1, 0, 1, 0.02f));

    // Without buffers there is no capacity to exceed, so the message has to point to the absent
    // Init call instead.
    H::Dispose();
    try {
        H::AddInHoleData({}, {}, {}, {}, {}, 0.06f, 0, 0, 0);
        FAIL() << "record accepted without buffers";
    } catch (const PhyJobCapacityError& e) {
        EXPECT_NE(std::string(e.what()).find("Init"), std::string::npos) << e.what();
    }
}

// ---- Contact search ------------------------------------------------------------------------

// Ball A at x = -0.07 moving +x at 1.5; each candidate kind is placed so that A meets it
// after travelling 0.07 - 2R.
struct Approach {
    // In one step the ball covers 1.5 * 0.02 = 0.03. The contact therefore falls inside the step
    // if 0.07 - 2R is at most 0.03, that is for a radius of 0.02 or more.
    float3 pos{-0.07f, 0.0f, 0.0f};
    float3 v{1.5f, 0.0f, 0.0f};
    float dt = 0.02f;
};

// The second ball rests at the origin, so contact comes when A's centre reaches x = -2R.
void AddPair(const Approach& a, int idx2) {
    H::AddCheckBallCollideData(a.pos, {}, a.v, {}, 0, idx2, 0, idx2, a.dt);
}
// The cushion is a segment of length 1 across A's path. The centre stops one radius short of it,
// so x = -R puts the contact at -2R, just as for the pair.
void AddCushion(const Approach& a, float x, int id) {
    H::AddCheckBoundaryCollideData(true, a.pos, a.v, a.dt, {x, -0.5f}, {x, 0.5f}, 0, 0, id);
}
// The corner point lies on A's line of travel and is also met at a distance of one radius, so x =
// -R again gives contact at -2R.
void AddCorner(const Approach& a, float x, int id) {
    H::AddCheckCornerCollideData(a.pos, a.v, {x, 0.0f}, {}, {}, 0, 0, id, a.dt);
}

TEST_F(PhyJobTest, EachKindFindsItsContact) {
    const Approach a;
    // One value serves all three kinds, because the helpers place their obstacle so that A covers
    // the same distance before touching it.
    const float expected = (0.07f - 2.0f * R()) / 1.5f;
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so the radius, a fixture
        // member, is handed over as an argument.
        void (*add)(const Approach&, float);
        PhyCheckCollideType type;
    };
    const Case cases[] = {
        {"pair", [](const Approach& ap, float) { AddPair(ap, 1); }, PhyCheckCollideType::Ball},
        {"cushion", [](const Approach& ap, float r) { AddCushion(ap, -r, 101); }, PhyCheckCollideType::Boundary},
        {"corner", [](const Approach& ap, float r) { AddCorner(ap, -r, 7); }, PhyCheckCollideType::Corner},
    };
    for (const Case& c : cases) {
        // CheckCollideParallel looks through all three buffers. A pair left from the first case
        // would win the later ones, as a pair goes before a cushion or corner at equal times.
        H::ClearCheckBallCollideData();
        H::ClearCheckBoundaryCollideData();
        H::ClearCheckCornerCollideData();
        c.add(a, R());
        // On entry t is the bound a contact has to beat, on return the contact time. 100 seconds
        // is far beyond a 0.02 s step, so it excludes nothing.
        float t = 100.0f;
        PhyCheckCollideType type{};
        int idx = -1, idx2 = -1, id = -1, target = -1;
        ASSERT_TRUE(H::CheckCollideParallel(t, type, idx, idx2, id, target)) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        // The tolerance allows for the truncation of the times, which may shift the result
        // slightly from the exact quotient.
        EXPECT_NEAR(t, expected, 2e-6f) << c.name;
    }
}

TEST_F(PhyJobTest, EqualTimesResolveToPairThenCushionThenCornerAndFirstAdded) {
    const Approach a;
    // The three candidates meet A at the same truncated time.
    AddCorner(a, -R(), 7);
    // Kinds are queued in the reverse of the order in which they must win, corner first and pairs
    // last. A search that simply took the first record added would therefore fail.
    AddCushion(a, -R(), 101);
    AddCushion(a, -R(), 103);
    AddPair(a, 1);
    AddPair(a, 2);
    float t = 100.0f;
    PhyCheckCollideType type{};
    int idx = -1, idx2 = -1, id = -1, target = -1;
    ASSERT_TRUE(H::CheckCollideParallel(t, type, idx, idx2, id, target));
    // The four equal times are the premise of the test: if one differed, the earliest contact
    // would win and the tie rule would not be tried. Hence ASSERT, which stops here.
    const float tPair = H::CheckBallCollideResults()[0].CollideTime;
    ASSERT_EQ(H::CheckBallCollideResults()[1].CollideTime, tPair);
    ASSERT_EQ(H::CheckBoundaryResults()[0].CollideTime, tPair);
    ASSERT_EQ(H::CheckCornerResults()[0].CollideTime, tPair);
    EXPECT_EQ(type, PhyCheckCollideType::Ball);
    EXPECT_EQ(idx2, 1) << "the pair added first";

    H::ClearCheckBallCollideData();
    // The last search lowered t to the contact time. As the bound is strict, searching again
    // without resetting it would find nothing.
    t = 100.0f;
    // A value that no record holds, so an unwanted write to the index shows up.
    idx2 = -7;
    ASSERT_TRUE(H::CheckCollideParallel(t, type, idx, idx2, id, target));
    EXPECT_EQ(type, PhyCheckCollideType::Boundary);
    EXPECT_EQ(target, 101);
    EXPECT_EQ(idx2, -7) << "only a pair answer writes the second index";

    H::ClearCheckBoundaryCollideData();
    t = 100.0f;
    ASSERT_TRUE(H::CheckCollideParallel(t, type, idx, idx2, id, target));
    EXPECT_EQ(type, PhyCheckCollideType::Corner);

    // The bound is strict: a contact at exactly the current minimum is not taken.
    float bound = tPair;
    // Just the corner record is left, and its time equals tPair. With "<" it is rejected; "<="
    // would accept it and fail here.
    EXPECT_FALSE(H::CheckCollideParallel(bound, type, idx, idx2, id, target));
}

TEST_F(PhyJobTest, CandidatesThatNeverMeetGiveNoContact) {
    struct Case {
        const char* name;
        float3 pos1, v1, pos2, v2;
    };
    // Each pair breaks one condition for a contact. The far one would have to cross almost a metre
    // but moves 0.03 in the step, and the lanes stay 0.1 apart, which is more than 2R. The
    // coincident pair has neither distance nor relative speed, so a division by either would give
    // NaN.
    const Case pairs[] = {
        {"resting pair", {-0.07f, 0, 0}, {}, {}, {}},
        {"separating", {-0.07f, 0, 0}, {-1.5f, 0, 0}, {}, {}},
        {"parallel lanes", {-0.07f, 0, 0.1f}, {1.5f, 0, 0}, {}, {}},
        {"far apart", {-1.0f, 0, 0}, {1.5f, 0, 0}, {}, {}},
        {"coincident at rest", {}, {}, {}, {}},
    };
    for (const Case& c : pairs) {
        H::ClearCheckBallCollideData();
        H::AddCheckBallCollideData(c.pos1, c.pos2, c.v1, c.v2, 0, 1, 0, 1, 0.02f);
        float t = 100.0f;
        int i1, i2, id, target;
        EXPECT_FALSE(H::CheckBallCollideParallel(t, i1, i2, id, target)) << c.name;
    }

    struct Seg {
        const char* name;
        float3 pos, v;
        float2 d1, d2;
    };
    const float x = -R();
    // These cover approach from the wrong side and directions that do not close the gap. At
    // exactly one radius the ball slides along the cushion without coming nearer. A segment of
    // zero length has no direction to normalise, and the last ball overlaps the line by half a
    // radius but has no speed.
    const Seg segs[] = {
        {"far side of the segment", {0.0f, 0, 0}, {-1.5f, 0, 0}, {x, -0.5f}, {x, 0.5f}},
        {"moving away", {-0.07f, 0, 0}, {-1.5f, 0, 0}, {x, -0.5f}, {x, 0.5f}},
        {"parallel to it", {-0.07f, 0, 0}, {0, 0, 1.5f}, {x, -0.5f}, {x, 0.5f}},
        {"parallel at one radius", {x - R(), 0, 0}, {0, 0, 1.5f}, {x, -0.5f}, {x, 0.5f}},
        {"zero length", {-0.07f, 0, 0}, {1.5f, 0, 0}, {x, 0.0f}, {x, 0.0f}},
        {"at rest", {x - R() * 0.5f, 0, 0}, {}, {x, -0.5f}, {x, 0.5f}},
    };
    for (const Seg& s : segs) {
        H::ClearCheckBoundaryCollideData();
        H::ClearCheckCornerCollideData();
        H::AddCheckBoundaryCollideData(true, s.pos, s.v, 0.02f, s.d1, s.d2, 0, 0, 100);
        // The first end point is queued as a corner too, because the desk search covers both
        // buffers. For the long segments it lies at z = -0.5, out of reach within one step.
        H::AddCheckCornerCollideData(s.pos, s.v, s.d1, {}, {}, 0, 0, 1, 0.02f);
        float t = 100.0f;
        PhyCheckCollideType type{};
        int idx, id, target;
        const bool hit = H::CheckDeskCollideParallel(t, type, idx, id, target);
        // Only the end point of the zero-length segment may still be met, as a corner.
        EXPECT_FALSE(hit && type == PhyCheckCollideType::Boundary) << s.name;
        // t is the running minimum. Once it were NaN, each later "less than" test would be false
        // and real contacts would be lost.
        EXPECT_FALSE(std::isnan(t)) << s.name;
    }
}

// The closest-approach bound of the fast path never rejects a pair the pair test would
// pass on: random pairs at every distance within reach, moves from tiny to long, in both
// physics versions, many right at the bound.
TEST_F(PhyJobTest, ThePairBoundRejectsOnlyPairsThePairTestRejects) {
    std::mt19937 g(12345);
    // Shifting right by 8 leaves 24 bits, which a float holds exactly, and 16777216 is 2^24, so
    // the factor runs from 0 to just under 1. The standard fixes the mt19937 sequence but not the
    // algorithm of its distributions, so this form keeps the cases the same across libraries.
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(g() >> 8) * (1.0f / 16777216.0f);
    };
    const float d2 = P::d_2;
    const float R2 = 2.0f * R();
    int rejected = 0;
    for (int version : {0, 1}) {
        for (int i = 0; i < 200000; ++i) {
            // Apart from the regular step, lengths spread evenly in magnitude from 1e-9 to about
            // 0.025 s. Very short steps make the move vanish next to the distance, which is where
            // rounding matters.
            const float dt = i % 7 == 0 ? 0.02f : std::pow(10.0f, uniform(-9.0f, -1.6f));
            const float speed = std::pow(10.0f, uniform(-4.0f, 1.0f));
            const float angle = uniform(0.0f, 6.2831853f);
            const float3 u{speed * std::cos(angle), 0.0f, speed * std::sin(angle)};
            // Half the cases just outside the bound's distance, the rest anywhere in reach.
            const float move = speed * dt;
            // A factor below 1 leaves the pair able to meet head-on within the move, a factor
            // above 1 puts it out of reach. The other half ranges up to five ball diameters.
            const float r = i % 2 == 0 ? (R2 + move) * uniform(0.95f, 1.6f) : uniform(0.0f, 5.0f * R2);
            const float b = uniform(0.0f, 6.2831853f);
            const float3 pos1{0.3f + r * std::cos(b), 0.0f, -0.2f + r * std::sin(b)};
            // Away from the origin the coordinate differences carry rounding errors, as they do on
            // a table.
            const float3 pos2{0.3f, 0.0f, -0.2f};
            const float3 v2{uniform(-1.0f, 1.0f), 0.0f, uniform(-1.0f, 1.0f)};
            const float3 v1 = v2 + u;
            const float dx = pos1.x - pos2.x;
            const float dz = pos1.z - pos2.z;
            // Taken from the rounded v1 - v2 and not from u, because adding v2 and subtracting it
            // again need not return u exactly.
            const float mx = (v1.x - v2.x) * dt;
            const float mz = (v1.z - v2.z) * dt;
            // The bound may decline to reject; that claims nothing, and the pair test then
            // decides. What must not happen is a rejection of a pair that does touch.
            if (!PhyBallPairSurelyApart(dx * dx + dz * dz, mx * mx + mz * mz, d2, version)) {
                continue;
            }
            ++rejected;
            float t = -1.0f;
            ASSERT_FALSE(PhyBallPairContact(pos1, pos2, v1, v2, dt, d2, R(), version, t))
                << "version " << version << " case " << i << " r " << r << " move " << move;
        }
    }
    // Guards against a bound that hardly ever rejects, for which the assertion above would hold
    // trivially.
    EXPECT_GT(rejected, 50000);
}

// FTAtLeast and FTAtMost answer a comparison of the truncated value directly. The reference is the
// plain form, FT first and then the comparison, and the two must agree for both tested versions.
TEST_F(PhyJobTest, TruncatedComparisonsDecidedWithoutTruncatingMatchTheTruncation) {
    using Voru::Core::Physics::detail::FT;
    using Voru::Core::Physics::detail::FTAtLeast;
    using Voru::Core::Physics::detail::FTAtMost;
    std::mt19937 rng(20261231);
    // Exponents of ten, so limits run from about 3e-6 to 3e4. The spread keeps x within 0.06
    // percent of the limit, where truncation can tip the answer, while the wide range gives
    // unrelated values.
    std::uniform_real_distribution<float> logLimit(-5.5f, 4.5f);
    std::uniform_real_distribution<float> spread(-6e-4f, 6e-4f);
    std::uniform_real_distribution<float> wide(-6.0f, 5.0f);
    // An ASSERT inside a lambda ends the lambda and not the test, so after a failure the loops go
    // on and report further values.
    auto check = [](float x, float limit, int version) {
        ASSERT_EQ(FTAtLeast(x, limit, version), FT(x, version) >= limit)
            << "version " << version << " x " << x << " limit " << limit;
        ASSERT_EQ(FTAtMost(x, limit, version), FT(x, version) <= limit)
            << "version " << version << " x " << x << " limit " << limit;
    };
    // Every float within a relative 5e-4 of the ball's squared radius (both sides of the
    // band where the truncation decides), then random values about random limits.
    const float r2 = P::r_2;
    for (int version : {0, 1}) {
        // Steps from one float to the next. A relative width of 0.001 holds between about 8,000
        // and 17,000 floats, few enough to try them without gaps.
        for (float x = r2 * 0.9995f; x < r2 * 1.0005f; x = std::nextafter(x, 1.0f)) {
            check(x, r2, version);
        }
        for (int i = 0; i < 200000; ++i) {
            const float limit = std::pow(10.0f, logLimit(rng));
            check(limit * (1.0f + spread(rng)), limit, version);
            check(std::pow(10.0f, wide(rng)), limit, version);
        }
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Zeros of both signs, the values at and just under 1e-4, negatives and non-finite
        // numbers. For NaN no separate rule is assumed: whatever FT makes of it, the shortcut has
        // to give the same answer.
        for (float x : {0.0f, -0.0f, 1e-4f, 9.9999e-5f, 1e4f, -r2, nan, inf, -inf}) {
            for (float limit : {r2, 1e-4f, 0.0f, -1.0f, nan, inf}) {
                check(x, limit, version);
            }
        }
    }
}

TEST_F(PhyJobTest, OverlappingPairCollidesAtTimeZeroOnlyWithNewerPhysics) {
    // Deep overlap, approaching: both roots lie outside the step.
    const float3 p1{-0.01f, 0, 0}, v1{1.5f, 0, 0};
    // The centres are 0.01 apart, so the balls passed touching distance (2R - 0.01) / 1.5 seconds
    // ago and would reach it on the far side after (2R + 0.01) / 1.5 seconds. With 2R above 0.04
    // both exceed 0.02 in size, so neither root lies in the step.
    for (int version : {0, 1}) {
        P::PhysicsVersion = version;
        H::ClearCheckBallCollideData();
        H::AddCheckBallCollideData(p1, {}, v1, {}, 0, 1, 0, 1, 0.02f);
        float t = 100.0f;
        int i1, i2, id, target;
        ASSERT_TRUE(H::CheckBallCollideParallel(t, i1, i2, id, target)) << version;
        if (version == 0)
            EXPECT_LT(t, -0.02f) << "version 0 keeps the root";
        else
            EXPECT_EQ(t, 0.0f);
    }
}

// ---- Pockets ---------------------------------------------------------------------------------

TEST_F(PhyJobTest, PocketSurelyMissedOnlyForStepsTheCaptureTestRejects) {
    using Voru::Core::Physics::PhyPocketCapture;
    using Voru::Core::Physics::PhyPocketSurelyMissed;
    std::mt19937 rng(1231);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> radius(0.03f, 0.12f);
    std::uniform_real_distribution<float> speed(0.0f, 10.0f);
    std::uniform_real_distribution<float> slack(1.0f, 1.03f);
    int missed = 0;
    for (int i = 0; i < 400000; ++i) {
        const float hr = radius(rng);
        // This local H hides the PhyJobHelper alias, and the P below hides PhysicsStaticParams for
        // the rest of the loop body. Static parameters cannot be read through P here; R() still
        // works because it is a fixture member.
        const float3 H{1.1f * unit(rng), i % 3 == 0 ? 0.0f : 0.05f * unit(rng), 0.6f * unit(rng)};
        // A quarter of the cases use 1/60 s, the rest a random length between 0 and 0.04 s.
        const float dt = i % 4 == 0 ? 1.0f / 60.0f : 0.02f * (unit(rng) + 1.0f);
        const float a = 3.14159265f * unit(rng);
        // Speed is drawn once for x and once for z, so the angle settles the signs but not the
        // exact direction. Every fifth step also moves vertically.
        const float3 V{speed(rng) * std::cos(a), i % 5 == 0 ? 0.1f * unit(rng) : 0.0f, speed(rng) * std::sin(a)};
        // Half the steps end or pass just outside the bound, sideways to the hole.
        float3 P;
        if (i % 2 == 0) {
            const float move = std::sqrt(V.x * V.x + V.z * V.z) * dt;
            // 1.0125 times hole radius plus move is the edge of the bound, and slack goes up to 3
            // percent beyond it. For hr = 0.06 and a move of 0.04 the distance lies between
            // 0.10125 and about 0.1043.
            const float d = 1.0125f * (hr + move) * slack(rng);
            const float b = 3.14159265f * unit(rng);
            P = float3{H.x + d * std::cos(b), 0.0f, H.z + d * std::sin(b)};
        } else {
            P = float3{H.x + 1.5f * unit(rng), 0.0f, H.z + 1.5f * unit(rng)};
        }
        // When the bound does not claim a miss, the capture test is free to answer either way, so
        // there is nothing to compare.
        if (!PhyPocketSurelyMissed(H, hr, P, V, dt)) {
            continue;
        }
        ++missed;
        Voru::Core::Physics::PhyInHoleResult r;
        PhyPocketCapture(H, hr, P, V, R(), dt, r);
        ASSERT_FALSE(r.InHole) << "case " << i;
    }
    // About half the cases are placed near the bound on purpose; this makes sure that the bound
    // rejects a good share of them.
    EXPECT_GT(missed, 100000);
    // For a NaN position or velocity, or a hole without radius, the bound must decline to answer,
    // which leaves the decision to the full capture test.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(PhyPocketSurelyMissed({}, 0.06f, {nan, 0, 0}, {1, 0, 0}, 0.02f));
    EXPECT_FALSE(PhyPocketSurelyMissed({}, 0.06f, {1, 0, 0}, {nan, 0, 0}, 0.02f));
    EXPECT_FALSE(PhyPocketSurelyMissed({}, 0.0f, {1, 0, 0}, {1, 0, 0}, 0.02f));
}

TEST_F(PhyJobTest, PocketCapturesAreDeliveredOncePerBallLastRecordFirst) {
    // Addressed by ball id and not by list index, so it has to reach at least id 7. The callback
    // is given both: list index first, then id.
    std::vector<BallListener> balls(16);
    const float3 hole0{0.0f, 0, 0}, hole1{0.05f, 0, 0};
    // Ball 3 lies in both holes; ball 5 in none; ball 7 in hole 1.
    H::AddInHoleData({}, {}, {0.02f, 0, 0}, {}, hole0, 0.06f, 3, 1, 0);
    H::AddInHoleData({}, {}, {0.02f, 0, 0}, {}, hole1, 0.06f, 3, 1, 1);
    H::AddInHoleData({}, {}, {0.5f, 0, 0}, {}, hole0, 0.06f, 5, 2, 0);
    H::AddInHoleData({}, {}, {0.06f, 0, 0}, {}, hole1, 0.06f, 7, 3, 1);
    std::vector<std::pair<int, int>> got;
    H::CheckInHoleParallel(std::span<BallListener>(balls), 0.02f, false,
                           [&](int idx, int id) { got.emplace_back(idx, id); });
    ASSERT_EQ(got.size(), 2u);
    // Descending list order means that a callback could erase entry idx without shifting the
    // entries still to be reported.
    EXPECT_EQ(got[0], std::make_pair(3, 7)) << "higher list index first";
    EXPECT_EQ(got[1], std::make_pair(1, 3));
    // Ball 3 is nearer to hole 0, at 0.02 against 0.03 from hole 1, yet pocket 1 is stored.
    // Despite the field's name, the later record decides and not the distance.
    EXPECT_EQ(balls[3].NearestPocketIndex, 1) << "the record added last";
    // The ball has no velocity and already lies in the hole, so the capture time is the whole
    // step.
    EXPECT_EQ(balls[3].InHoleFrameTime, 0.02f);
    // Ball 5 was checked too but lies 0.5 away, so it holds no pocket index.
    EXPECT_EQ(balls[5].NearestPocketIndex, -1);
}

TEST_F(PhyJobTest, ABallCrossingTheHoleInOneStepIsCaughtOnItsPath) {
    std::vector<BallListener> balls(1);
    const float dt = 0.02f, r = 0.06f;
    // Started at x = -0.05 and ended at x = 0.2: the path crosses the hole.
    H::AddInHoleData({}, {}, {0.2f, 0, 0}, {12.5f, 0, 0}, {}, r, 0, 0, 4);
    // The record holds the position at the end of the step, and the path is traced backwards: 0.2
    // - 12.5 * 0.02 = -0.05.
    int calls = 0;
    H::CheckInHoleParallel(std::span<BallListener>(balls), dt, false, [&](int, int) { ++calls; });
    ASSERT_EQ(calls, 1);
    // The centre counts as caught within hole radius minus ball radius. On its way back from x =
    // 0.2 the path first meets that circle at x = rho, so that point is stored and the time spent
    // beyond it is taken off. For a radius of 0.03, rho is 0.03 and the time 0.02 - 0.17 / 12.5 =
    // 0.0064.
    const float rho = r - R();
    EXPECT_NEAR(balls[0].PhysicsPosition.x, rho, 1e-6f);
    EXPECT_NEAR(balls[0].InHoleFrameTime, dt - (0.2f - rho) / 12.5f, 1e-6f);
    EXPECT_EQ(balls[0].NearestPocketIndex, 4);

    // The same path stopping short of the hole's line is not caught.
    H::ClearInHoleData();
    // Ending at x = -0.1, this path began at x = -0.35 and ran along z = 0.2, outside the radius
    // of 0.06 throughout. Without the clearing above, the earlier record would be caught again and
    // calls would reach 2.
    H::AddInHoleData({}, {}, {-0.1f, 0, 0.2f}, {12.5f, 0, 0}, {}, r, 0, 0, 4);
    H::CheckInHoleParallel(std::span<BallListener>(balls), dt, false, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 1);
}

// ---- Motion ------------------------------------------------------------------------------------

TEST_F(PhyJobTest, RollingBallLosesTheRollFactorAndRollsExactly) {
    // The physics test scene's values.
    P::rollMinusFactor = 0.0007589744f;
    P::rolldrag = 0.007f;
    P::slowrolldrag = 0.04f;
    // Spin is in degrees per second, so spin times k is the speed of the ball's surface. With v.x
    // = 1 and w.z = -1/k the contact point stands still, which is pure rolling and leaves sliding
    // friction nothing to do.
    const float k = R() * 0.017453292f;
    float3 pos{}, v{1.0f, 0, 0}, w{0, 0, -1.0f / k};
    quaternion rot{};
    H::NormalPhysics(pos, v, w, rot, 0.02f, false, 0);
    // At this speed the step applies rolldrag, giving a factor of 0.993; the slower ball in the
    // next test gets slowrolldrag.
    const float kv = 1.0f - P::rolldrag;
    // Compared exactly, so the order of the products matters: a float product is rounded after
    // each factor. Here 0.999241 * 0.993 gives about 0.992246.
    EXPECT_EQ(v.x, (1.0f - P::rollMinusFactor) * kv);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(w.z, -(1.0f - P::rollMinusFactor) / k * kv);
    EXPECT_EQ(w.x, 0.0f);
    // The move uses the velocity after the losses, about 0.992246 * 0.02 = 0.019845, and not the
    // starting speed of 1.
    EXPECT_EQ(pos.x, v.x * 0.02f);
}

TEST_F(PhyJobTest, BallBelowBothSleepLimitsStopsButMakesItsLastMove) {
    P::slideFriction = 0.0f; // isolate drag and sleep
    // The last argument is the ball id, under which the parallel step writes its result, so the
    // vector needs three entries to hold index 2.
    H::AddBallMoveData({}, {0.5f, 0, 0}, {0.3f, 5.0f, 0.2f}, {}, 2);
    std::vector<BallListener> balls(3);
    H::NormalPhysicsParallel(std::span<BallListener>(balls), 0.02f, false);
    const BallListener& b = balls[2];
    EXPECT_EQ(b.v, float3{});
    EXPECT_EQ(b.w.x, 0.0f);
    EXPECT_EQ(b.w.z, 0.0f);
    const float kv = 1.0f - P::slowrolldrag;
    // The brackets matter for exact equality: the two drag factors are multiplied together before
    // they are applied to the spin.
    EXPECT_EQ(b.w.y, 5.0f * (kv * (1.0f - P::slowrolldragy))) << "vertical spin above its limit survives";
    // The ball is put to sleep after its move, so the stored velocity is zero while the position
    // still advances by the dragged speed. Stopping it before the move would drop this last piece
    // of path.
    EXPECT_EQ(b.PhysicsPosition.x, 0.5f * kv * 0.02f);
    EXPECT_EQ(b.frameMoveDistance, b.PhysicsPosition.x);
    EXPECT_EQ(b.rot, quaternion{}) << "no rotation asked";
}

// The shortcut for a resting ball gives the bits of the step whenever it claims to: over
// parameter sets where rest is a fixed point and where it is not (a zero sleep limit, an
// infinite or NaN value, a negative step), positions with -0 coordinates and orientations
// with -0, NaN or infinite components, with and without orientation.
TEST_F(PhyJobTest, TheRestingBallShortcutGivesTheStepsBitsWheneverItApplies) {
    // Plain "==" treats -0 and +0 as equal and NaN as unequal to itself. Comparing bit patterns
    // avoids both.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // Covers the fourteen float values of a record; the ball id is not compared.
    const auto same = [&](const PhyJobBallMoveData& a, const PhyJobBallMoveData& b) {
        const float fa[] = {a.Pos.x, a.Pos.y, a.Pos.z, a.V.x,   a.V.y,   a.V.z,   a.W.x,
                            a.W.y,   a.W.z,   a.Rot.x, a.Rot.y, a.Rot.z, a.Rot.w, a.MoveDis};
        const float fb[] = {b.Pos.x, b.Pos.y, b.Pos.z, b.V.x,   b.V.y,   b.V.z,   b.W.x,
                            b.W.y,   b.W.z,   b.Rot.x, b.Rot.y, b.Rot.z, b.Rot.w, b.MoveDis};
        for (size_t i = 0; i < std::size(fa); ++i) {
            if (bits(fa[i]) != bits(fb[i])) {
                return false;
            }
        }
        return true;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<PhyMoveParams> sets;
    const PhyMoveParams base = PhyMoveParams::FromStatics(0.02f, false);
    sets.push_back(base);
    // Starts from the base each time, so a failing set differs from the game's parameters in one
    // value.
    const auto with = [&](auto change) {
        PhyMoveParams p = base;
        change(p);
        sets.push_back(p);
    };
    with([](PhyMoveParams& p) { p.dt = 0.0f; });
    // A +0 velocity times a negative step gives -0, so a resting ball's move would no longer have
    // the bits of +0.
    with([](PhyMoveParams& p) { p.dt = -0.01f; });
    with([](PhyMoveParams& p) { p.sqrSleepW2 = 0.0f; });
    with([](PhyMoveParams& p) { p.sqrSleepV2 = 0.0f; });
    with([](PhyMoveParams& p) { p.sqrSleepV100 = 0.0f; });
    // The drag factor becomes 1 - 2.5 = -1.5, and a zero times a negative number changes its sign.
    with([](PhyMoveParams& p) { p.rolldrag = 2.5f; });
    with([](PhyMoveParams& p) { p.slowrolldragy = -3.0f; });
    // Infinity times zero is NaN, so with such a factor a ball at rest need not keep its zeros.
    with([&](PhyMoveParams& p) { p.Constantphy = inf; });
    with([&](PhyMoveParams& p) { p.rollMinusFactor = nan; });
    with([&](PhyMoveParams& p) { p.rollWyMinusFactor = -1.0f; });
    with([](PhyMoveParams& p) { p.BallMass = 0.0f; });
    with([](PhyMoveParams& p) { p.Radius = -p.Radius; });
    with([](PhyMoveParams& p) { p.SlideFriction = 3e38f; });
    // Adding +0 to a -0 coordinate gives +0. A ball can therefore rest and still have the bits of
    // its position changed by a step.
    const float3 positions[] = {{0.25f, 0.0f, -0.125f}, {-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, 0.5f}};
    const quaternion rots[] = {quaternion{}, quaternion{-0.0f, 0.0f, 0.0f, 1.0f}, quaternion{0.5f, -0.5f, 0.5f, 0.5f},
                               quaternion{nan, 0.0f, 0.0f, 1.0f}, quaternion{0.0f, inf, 0.0f, 1.0f}};
    int applied = 0;
    for (PhyMoveParams p : sets) {
        for (bool rot : {false, true}) {
            p.needRotInfo = rot;
            // Built once for a parameter set and then asked about one ball after another, as the
            // simulator would use it.
            const PhyRestStep rest(p);
            for (float3 pos : positions) {
                for (quaternion q : rots) {
                    const PhyJobBallMoveData start{3, pos, float3{}, float3{}, q, 0.0f};
                    // A refusal is not checked here, since declining merely sends the ball through
                    // the full step. The checks further down pin cases that have to be accepted or
                    // refused.
                    if (!rest.Applies(start)) {
                        continue;
                    }
                    ++applied;
                    PhyJobBallMoveData stepped = start;
                    PhyMoveBall(p, stepped);
                    PhyJobBallMoveData shortcut = start;
                    rest.Move(shortcut);
                    EXPECT_TRUE(same(stepped, shortcut)) << "dt " << p.dt << " rot " << rot << " pos " << pos.x << ","
                                                         << pos.z << " q " << q.x << "," << q.y;
                }
            }
        }
    }
    // A shortcut that refused every ball would pass the loop above; this demands real use.
    EXPECT_GT(applied, 20);
    // The game's own parameters: a resting ball takes the shortcut, a ball with any -0
    // or non-zero velocity or spin does not.
    const PhyRestStep game(base);
    EXPECT_TRUE(game.Applies(PhyJobBallMoveData{0, {}, {}, {}, {}, 0.0f}));
    EXPECT_FALSE(game.Applies(PhyJobBallMoveData{0, {}, {-0.0f, 0.0f, 0.0f}, {}, {}, 0.0f}));
    EXPECT_FALSE(game.Applies(PhyJobBallMoveData{0, {}, {}, {0.0f, 1e-30f, 0.0f}, {}, 0.0f}));
    // In the loop above the shortcut was free to refuse. For these four sets it has to, even for
    // the plainest resting ball. std::function is needed because one of the lambdas captures inf.
    for (const auto& change : std::vector<std::function<void(PhyMoveParams&)>>{
             [](PhyMoveParams& p) { p.sqrSleepW2 = 0.0f; }, [&](PhyMoveParams& p) { p.Constantphy = inf; },
             [](PhyMoveParams& p) { p.BallMass = 0.0f; }, [](PhyMoveParams& p) { p.dt = -0.01f; }}) {
        PhyMoveParams p = base;
        change(p);
        EXPECT_FALSE(PhyRestStep(p).Applies(PhyJobBallMoveData{0, {}, {}, {}, {}, 0.0f}));
    }
    // Unchanged: a resting ball at a finite point without -0, with a +0 kept move; any
    // -0, non-finite or non-zero value among the fields it reads answers no. Where it
    // says yes the step writes back the very bits.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float3 pos, v, w;
        float moveDis;
        bool unchanged;
    };
    const Case cases[] = {
        {{0.25f, 0.0f, -0.125f}, {}, {}, 0.0f, true},
        {{tiny, 0.0f, 3e38f}, {}, {}, 0.0f, true},
        {{-0.0f, 0.0f, 0.5f}, {}, {}, 0.0f, false},
        {{0.5f, -0.0f, 0.5f}, {}, {}, 0.0f, false},
        {{0.5f, 0.0f, inf}, {}, {}, 0.0f, false},
        {{nan, 0.0f, 0.5f}, {}, {}, 0.0f, false},
        {{0.5f, 0.0f, 0.5f}, {}, {}, -0.0f, false},
        {{0.5f, 0.0f, 0.5f}, {}, {}, tiny, false},
        {{0.5f, 0.0f, 0.5f}, {0.0f, -0.0f, 0.0f}, {}, 0.0f, false},
        {{0.5f, 0.0f, 0.5f}, {}, {0.0f, 0.0f, tiny}, 0.0f, false},
        {{0.5f, 0.0f, 0.5f}, {}, {nan, 0.0f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        // Unchanged promises that the step would write back the same bits, so storing can be
        // skipped. A kept move of -0 must be refused, for instance, because the step would replace
        // it with +0.
        EXPECT_EQ(game.Unchanged(c.pos, c.v, c.w, quaternion{}, c.moveDis), c.unchanged) << c.pos.x << "," << c.pos.z;
        if (c.unchanged) {
            PhyJobBallMoveData stepped{0, c.pos, c.v, c.w, quaternion{}, c.moveDis};
            // A yes is verified against the full step, so the table of cases and the step cannot
            // drift apart.
            PhyMoveBall(base, stepped);
            EXPECT_TRUE(same(stepped, PhyJobBallMoveData{0, c.pos, c.v, c.w, quaternion{}, c.moveDis}));
        }
    }
    // Orientation counts only when it is asked for. With needRotInfo set, a -0 component means a
    // change; without it, even a NaN component is ignored, because the step does not touch the
    // rotation.
    PhyMoveParams withRot = base;
    withRot.needRotInfo = true;
    const PhyRestStep turning(withRot);
    EXPECT_TRUE(turning.Unchanged({0.5f, 0.0f, 0.5f}, {}, {}, quaternion{}, 0.0f));
    EXPECT_FALSE(turning.Unchanged({0.5f, 0.0f, 0.5f}, {}, {}, quaternion{-0.0f, 0.0f, 0.0f, 1.0f}, 0.0f));
    EXPECT_TRUE(PhyRestStep(base).Unchanged({0.5f, 0.0f, 0.5f}, {}, {}, quaternion{nan, 0.0f, 0.0f, 1.0f}, 0.0f));
}

// Parameter sets for the step's tests: the built-in ones at a step of 0.02 s, and copies of
// them, each changed by one With.
struct ParameterSets {
    // Has to be declared before sets, which copies it: members are initialised in the order of
    // their declaration.
    PhyMoveParams base = PhyMoveParams::FromStatics(0.02f, false);
    std::vector<PhyMoveParams> sets{base};
    template <class Change>
    void With(Change change) {
        // Copies the base and not the last set, so changes do not pile up from one call to the
        // next.
        PhyMoveParams p = base;
        change(p);
        sets.push_back(p);
    }
};

// The simulator rebuilds the resting shortcut and the step's terms for a new step length or
// orientation flag from the ones it holds: in every answer the same as the ones built on the
// new parameters.
TEST_F(PhyJobTest, TheRestingShortcutAndTermsForAnotherStepAnswerAsTheOnesBuiltForIt) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParameterSets params;
    std::vector<PhyMoveParams>& sets = params.sets;
    const auto with = [&](auto change) { params.With(change); };
    with([](PhyMoveParams& p) { p.dt = -0.01f; });
    with([&](PhyMoveParams& p) { p.dt = nan; });
    with([](PhyMoveParams& p) { p.sqrSleepW2 = 0.0f; });
    with([](PhyMoveParams& p) { p.sqrSleepV100 = 0.0f; });
    // Drags above 1 make the resting ball's zero move -0 for a positive step.
    with([](PhyMoveParams& p) { p.slowrolldrag = 2.5f; });
    with([](PhyMoveParams& p) {
        p.sqrSleepV100 = 0.0f;
        p.rolldrag = 2.5f;
    });
    // The factor 1 - 1.0 is exactly +0, the border between drags that keep a zero's sign and drags
    // that turn it.
    with([](PhyMoveParams& p) { p.rolldrag = 1.0f; });
    with([&](PhyMoveParams& p) { p.Constantphy = inf; });
    with([](PhyMoveParams& p) { p.BallMass = 0.0f; });
    // The sign of the step reaches the resting ball's move, so 0.0 and -0.0 are separate cases.
    // 1e-30 and 3e38 lie near the ends of the finite range.
    const float steps[] = {0.02f, 0.0041f, 0.0f, -0.0f, -0.01f, 1e-30f, 3e38f, inf, -inf, nan};
    const float3 positions[] = {{0.25f, 0.0f, -0.125f}, {-0.0f, 0.0f, 0.5f}};
    const quaternion rots[] = {quaternion{}, quaternion{-0.0f, 0.0f, 0.0f, 1.0f}};
    int kept = 0;
    int flat = 0;
    for (size_t set = 0; set < sets.size(); ++set) {
        // Starting with and without orientation means that the rebuild has to switch the flag on
        // as well as off.
        for (bool fromRot : {false, true}) {
            PhyMoveParams p = sets[set];
            p.needRotInfo = fromRot;
            const PhyRestStep from(p);
            for (float dt : steps) {
                for (bool rot : {false, true}) {
                    PhyMoveParams q = p;
                    q.dt = dt;
                    q.needRotInfo = rot;
                    const PhyRestStep built(q);
                    // The object under test: made from one built for another step, whereas built
                    // saw the new parameters directly.
                    const PhyRestStep derived = from.WithStep(dt, rot);
                    const std::string where =
                        "set " + std::to_string(set) + " dt " + std::to_string(dt) + " rot " + std::to_string(rot);
                    EXPECT_EQ(derived.KeepsRestingBalls(), built.KeepsRestingBalls()) << where;
                    const PhyMoveTerms terms = PhyMoveTerms::Of(q);
                    // SetStep receives the new length but not the new orientation flag, while
                    // terms was made with both. The flat flag must therefore not depend on
                    // orientation.
                    PhyMoveTerms reset = PhyMoveTerms::Of(p);
                    reset.SetStep(dt);
                    EXPECT_EQ(reset.flat, terms.flat) << where;
                    flat += terms.flat ? 1 : 0;
                    kept += built.KeepsRestingBalls() ? 1 : 0;
                    for (float3 pos : positions) {
                        for (quaternion r : rots) {
                            const PhyJobBallMoveData start{1, pos, float3{}, float3{}, r, 0.0f};
                            ASSERT_EQ(derived.Applies(start), built.Applies(start)) << where;
                            EXPECT_EQ(derived.Unchanged(pos, {}, {}, r, 0.0f), built.Unchanged(pos, {}, {}, r, 0.0f))
                                << where;
                            // Derived gave the same answer above, so it may be moved here too.
                            if (built.Applies(start)) {
                                PhyJobBallMoveData a = start;
                                PhyJobBallMoveData b = start;
                                built.Move(a);
                                derived.Move(b);
                                EXPECT_EQ(bits(a.Pos.x), bits(b.Pos.x)) << where;
                                EXPECT_EQ(bits(a.Pos.y), bits(b.Pos.y)) << where;
                                EXPECT_EQ(bits(a.MoveDis), bits(b.MoveDis)) << where;
                            }
                        }
                    }
                }
            }
        }
    }
    // Both counters run over 10 sets, 2 starting flags, 10 steps and 2 target flags, 400
    // combinations. The limits make sure that the rare true answers do occur and that flat is not
    // simply true throughout.
    EXPECT_GT(kept, 10);
    EXPECT_GT(flat, 10);
    EXPECT_LT(flat, kept * 2);
}

// The simulator's step form skips the friction work of a ball that does not slide, and its
// flat form (where PhyFlatStepApplies holds) the vertical components: both give the full
// step's bits over rolling balls (spins matching the velocity, exact zeros, -0 components,
// vertical velocity and spin, heights of -0 and infinity), sliding ones, non-finite values,
// and parameter sets where the friction's zero is -0, +0 or NaN, drags that turn a zero's
// sign, steps below 0, with and without orientation.
TEST_F(PhyJobTest, TheShortStepGivesTheFullStepsBits) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ParameterSets params;
    const PhyMoveParams& base = params.base;
    std::vector<PhyMoveParams>& sets = params.sets;
    const auto with = [&](auto change) { params.With(change); };
    with([](PhyMoveParams& p) { p.SlideFriction = -p.SlideFriction; }); // the zero turns +0
    with([](PhyMoveParams& p) { p.SlideFriction = 0.0f; });
    with([&](PhyMoveParams& p) { p.SlideFriction = nan; });
    with([](PhyMoveParams& p) { p.BallMass = -1.5f; });
    with([&](PhyMoveParams& p) { p.Constantphy = inf; });
    with([](PhyMoveParams& p) { p.physicsVersion = 1 - p.physicsVersion; });
    with([](PhyMoveParams& p) { p.needRotInfo = true; });
    with([](PhyMoveParams& p) { p.rolldrag = 2.5f; });
    with([](PhyMoveParams& p) { p.slowrolldrag = 1.0f; });
    with([](PhyMoveParams& p) { p.dt = -0.01f; });
    with([](PhyMoveParams& p) { p.dt = -0.0f; });
    with([](PhyMoveParams& p) { p.rollMinusFactor = -p.rollMinusFactor; });
    // Surface speed for one degree per second of spin, used to give a rolling ball the spin that
    // matches its velocity.
    const float k = base.Radius * 0.017453292f;
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
    // Of six equally likely outcomes one is +0, one is -0, one shrinks the value ten-thousandfold
    // and three keep it. Exact zeros come up too rarely in plain random floats to test sign
    // handling.
    const auto pick = [&](float f) {
        switch (gen() % 6) {
        case 0:
            return 0.0f;
        case 1:
            return -0.0f;
        case 2:
            return f * 1e-4f;
        default:
            return f;
        }
    };
    std::vector<PhyJobBallMoveData> balls;
    for (int i = 0; i < 400; ++i) {
        const float3 v{pick(speed(gen)), i % 5 == 0 ? pick(speed(gen)) : 0.0f, pick(speed(gen))};
        const float wy = pick(speed(gen));
        // Rolling: the contact point at rest (up to rounding); every fourth slides.
        float3 w{v.z / k, wy, -v.x / k};
        // The spin above follows the rolling rule, so v.x = 1 gives w.z = -1/k. Replacing it with
        // an unrelated spin makes the contact point slide and brings the friction work into play.
        if (i % 4 == 3) {
            w = float3{pick(speed(gen)), wy, pick(speed(gen))};
        }
        const float heights[] = {0.0f, -0.0f, 0.03f, inf};
        // The height changes after four balls: 0 to 3 lie at 0, 4 to 7 at -0, 8 to 11 at 0.03 and
        // 12 to 15 at infinity. Each height thus meets rolling and sliding balls alike.
        balls.push_back({1, {0.5f, heights[i / 4 % 4], -0.25f}, v, w, quaternion{}, 0.0f});
    }
    balls.push_back({1, {}, {}, {}, quaternion{}, 0.0f});
    // With -0 in all velocity and spin components, this ball equals the one before it under "==",
    // yet its bits differ.
    balls.push_back({1, {}, {-0.0f, -0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f}, quaternion{}, 0.0f});
    balls.push_back({1, {}, {nan, 0.0f, 0.0f}, {}, quaternion{}, 0.0f});
    balls.push_back({1, {}, {0.0f, inf, 0.0f}, {0.0f, 0.0f, -0.0f}, quaternion{}, 0.0f});
    int differing = 0;
    int flatDiffering = 0;
    int flat = 0;
    // Returns the number of differing values and not a flag, so the totals below also show how far
    // a broken form is off.
    const auto differ = [&](const PhyJobBallMoveData& x, const PhyJobBallMoveData& y) {
        const float a[] = {x.Pos.x, x.Pos.y, x.Pos.z, x.V.x,   x.V.y,   x.V.z,   x.W.x,
                           x.W.y,   x.W.z,   x.Rot.x, x.Rot.y, x.Rot.z, x.Rot.w, x.MoveDis};
        const float b[] = {y.Pos.x, y.Pos.y, y.Pos.z, y.V.x,   y.V.y,   y.V.z,   y.W.x,
                           y.W.y,   y.W.z,   y.Rot.x, y.Rot.y, y.Rot.z, y.Rot.w, y.MoveDis};
        int n = 0;
        for (size_t i = 0; i < std::size(a); ++i) {
            n += bits(a[i]) != bits(b[i]) ? 1 : 0;
        }
        return n;
    };
    for (const PhyMoveParams& p : sets) {
        const PhyMoveTerms terms = PhyMoveTerms::Of(p);
        for (const PhyJobBallMoveData& start : balls) {
            PhyJobBallMoveData full = start;
            PhyMoveBall(p, full);
            PhyJobBallMoveData fast = start;
            PhyMoveBallInline(p, terms, fast);
            differing += differ(full, fast);
            // The flat form leaves out the vertical components and is right only where this test
            // allows it. Running it on other balls would compare results it does not promise.
            if (PhyFlatStepApplies(terms, start)) {
                ++flat;
                PhyJobBallMoveData flatMoved = start;
                PhyMoveBallInline<true, true>(p, terms, flatMoved);
                flatDiffering += differ(full, flatMoved);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(flatDiffering, 0);
    // The flat form is taken on many balls, not on all.
    EXPECT_GT(flat, 1000);
    // There are 13 sets and 404 balls, so 5252 steps, and half of that is 2626. A condition that
    // let nearly every ball through would be noticed here.
    EXPECT_LT(flat, static_cast<int>(sets.size() * balls.size()) / 2);
}

// The pair test's reach rejection and the closest-approach bound four balls at a time give
// the scalar tests' bit for every candidate ball and keep no other (and leave the speed
// rejection alone): random tables, distances within a few floats of the reach and of the
// bound, relative speeds within a few floats of the speed threshold, resting balls (+0 and
// -0), candidates from any first group, all or some of them, both physics versions,
// non-finite values.
TEST(PairPrefilter, FourAtATimeIsTheScalarReachAndBound) {
    // Squared distance beyond which pairs are dropped: 25 times the squared diameter, that is five
    // ball diameters.
    const float reach = 25.0f * P::d_2;
    const float r = std::sqrt(reach);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::mt19937 gen(12345);
    std::uniform_real_distribution<float> coord(-1.2f, 1.2f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
    std::uniform_int_distribution<int> ulps(-4, 4);
    // Moves a distance by up to four neighbouring floats either way. Values this close to a
    // threshold show whether vector and scalar code round alike.
    const auto nudge = [&](float d) {
        for (int u = ulps(gen); u != 0; u += u > 0 ? -1 : 1) {
            d = std::nextafter(d, u > 0 ? inf : 0.0f);
        }
        return d;
    };
    // 64 balls form 16 groups of four, one bit per ball in a 64-bit mask. Four floats take 16
    // bytes, hence the alignment.
    alignas(16) float x[64];
    alignas(16) float z[64];
    alignas(16) float vx[64];
    alignas(16) float vz[64];
    int near = 0;
    int passed = 0;
    int apart = 0;
    int slow = 0; // passed, though the speed rejection would take them
    for (int round = 0; round < 8000; ++round) {
        const int version = round % 2;
        const float dt = round % 3 == 0 ? 0.02f : std::pow(10.0f, -1.0f - static_cast<float>(round % 7));
        const float ax = coord(gen);
        const float az = coord(gen);
        // In every fifth round ball a rests, with a -0 in z, so zeros of both signs meet in the
        // velocity differences.
        const float avx = round % 5 == 0 ? 0.0f : speed(gen);
        const float avz = round % 5 == 0 ? -0.0f : speed(gen);
        for (int k = 0; k < 64; ++k) {
            // Velocities: resting, a's own, about the speed threshold, or any.
            switch (k % 4) {
            case 0:
                vx[k] = k % 8 == 0 ? 0.0f : -0.0f;
                vz[k] = 0.0f;
                break;
            case 1:
                vx[k] = avx;
                vz[k] = avz;
                break;
            case 2: {
                const float t = angle(gen);
                // The relative speed lies about 1e-4, whose square is the 1e-8 used as the speed
                // threshold further down.
                const float u = nudge(1e-4f);
                vx[k] = avx - u * std::cos(t);
                vz[k] = avz - u * std::sin(t);
                break;
            }
            default:
                vx[k] = speed(gen);
                vz[k] = speed(gen);
            }
            // Positions: about the reach circle, about the bound's circle for this move, or any.
            const float t = angle(gen);
            float d = coord(gen) + 1.2f;
            if (k % 3 == 0) {
                d = nudge(r);
            } else if (k % 3 == 1) {
                const float mx = (avx - vx[k]) * dt;
                const float mz = (avz - vz[k]) * dt;
                // Balls can meet only if their distance is at most 2R + m for a move m, and (2R +
                // m)^2 is at most 2 * (2R)^2 + 2 * m^2. Beyond that circle no contact is possible;
                // 2.05 in place of 2 leaves room for rounding.
                d = nudge(std::sqrt(2.05f * P::d_2 + 2.05f * (mx * mx + mz * mz)));
            }
            x[k] = ax + d * std::cos(t);
            z[k] = az + d * std::sin(t);
        }
        if (round % 50 == 0) {
            // The four offsets differ modulo 64, so the bad values hit four different balls, one
            // in each array.
            x[round % 64] = nan;
            z[(round + 7) % 64] = inf;
            vx[(round + 13) % 64] = nan;
            vz[(round + 29) % 64] = -inf;
        }
        // Candidates: every ball of a run of groups, or some of them (the lowest and highest
        // set), from any first group.
        const int first = round % 5;
        const int end = first + 1 + round % (16 - first);
        // A run of 16 groups needs its own branch, because shifting a 64-bit value by 64 is
        // undefined. For first = 2 and end = 4 the mask is 0xFF00, which selects balls 8 to 15.
        std::uint64_t candidates =
            end - first == 16 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (4 * (end - first))) - 1) << (4 * first);
        if (round % 3 != 0) {
            // The generator yields 32 bits per draw, so two draws fill the mask.
            candidates &= gen() | std::uint64_t{gen()} << 32;
            // The random mask may have cleared everything. Setting one bit of the first group
            // keeps the mask from being empty and makes that group the lowest one in use.
            candidates |= std::uint64_t{1} << (4 * first + round % 4);
        }
        const Voru::Core::Physics::PhyBallPairLanes lanes =
            Voru::Core::Physics::PhyBallPairLanesOf(dt, reach, P::d_2, version);
        const std::uint64_t kept = PhyBallPairsKept(lanes, ax, az, avx, avz, x, z, vx, vz, candidates);
        for (int k = 0; k < 64; ++k) {
            // A ball that was not a candidate must not appear in the result, however near it is,
            // as the caller has already ruled it out.
            if ((candidates >> k & 1u) == 0) {
                ASSERT_EQ(kept >> k & 1u, 0u) << "round " << round << " ball " << k;
                continue;
            }
            const float dx = ax - x[k];
            const float dz = az - z[k];
            const float dist2 = dx * dx + dz * dz;
            const float ux = avx - vx[k];
            const float uz = avz - vz[k];
            const float mx = ux * dt;
            const float mz = uz * dt;
            // With a NaN distance this comparison is false, so such a ball is not dropped as far
            // and the bound decides about it.
            const bool far = dist2 > reach;
            const bool scalar = far || PhyBallPairSurelyApart(dist2, mx * mx + mz * mz, P::d_2, version);
            near += !far;
            passed += !scalar;
            apart += !far && scalar;
            // Counts pairs below the speed threshold that still have to be kept. The prefilter
            // covers reach and bound; were it to drop slow pairs too, the assertion below would
            // fail.
            slow += !scalar && ux * ux + uz * uz < 1e-8f;
            ASSERT_EQ((kept >> k & 1u) == 0, scalar) << "round " << round << " ball " << k;
        }
    }
    // All kinds of outcome must occur often: within reach, passed on, rejected by the bound alone,
    // and slow but kept.
    EXPECT_GT(near, 10000);
    EXPECT_GT(passed, 10000);
    EXPECT_GT(apart, 10000);
    EXPECT_GT(slow, 1000);
}

// The step parameters compared against the constants as they stand: the same answer as
// building the block from them and comparing every field's bits, for each field changed
// by one float, to -0, to NaN, and for a changed constant.
TEST_F(PhyJobTest, StepParametersCompareBitwiseWithTheConstants) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PhyMoveParams base = PhyMoveParams::FromStatics(0.02f, false);
    EXPECT_TRUE(base.SameBitsAsStatics(0.02f, false));
    EXPECT_FALSE(base.SameBitsAsStatics(0.02f, true));
    EXPECT_FALSE(base.SameBitsAsStatics(std::nextafter(0.02f, 1.0f), false));
    // The 17 float fields, reached through pointers to members. The list is kept by hand: a float
    // field added to PhyMoveParams goes untested until it is entered here.
    float PhyMoveParams::*const fields[] = {&PhyMoveParams::Radius,
                                            &PhyMoveParams::BallMass,
                                            &PhyMoveParams::PhyG,
                                            &PhyMoveParams::SlideFriction,
                                            &PhyMoveParams::Constantphy,
                                            &PhyMoveParams::PhyInterval,
                                            &PhyMoveParams::rolldrag,
                                            &PhyMoveParams::slowrolldrag,
                                            &PhyMoveParams::rolldragy,
                                            &PhyMoveParams::slowrolldragy,
                                            &PhyMoveParams::dt,
                                            &PhyMoveParams::sqrSleepW2,
                                            &PhyMoveParams::sqrSleepV2,
                                            &PhyMoveParams::rollMinusFactor,
                                            &PhyMoveParams::rollWyMinusFactor,
                                            &PhyMoveParams::sqrSleepV100,
                                            &PhyMoveParams::sqrSleepW100};
    for (auto field : fields) {
        for (int change = 0; change < 3; ++change) {
            PhyMoveParams p = base;
            float& f = p.*field;
            // One of three changes, each giving different bits: the next float, a zero of the
            // other sign or in place of a value, or NaN. The -0 case would slip past a comparison
            // with "==".
            f = change == 0 ? std::nextafter(f, 1e30f) : change == 1 ? (f == 0.0f ? -0.0f : 0.0f) : nan;
            EXPECT_FALSE(p.SameBitsAsStatics(0.02f, false)) << change;
            // The short comparison must agree with the long way, which builds a fresh block from
            // the constants and compares that.
            EXPECT_EQ(p.SameBitsAsStatics(0.02f, false), PhyMoveParams::FromStatics(0.02f, false).SameBits(p));
        }
    }
    // The version is not among the float fields above, so it needs a check of its own.
    PhyMoveParams other = base;
    other.physicsVersion = base.physicsVersion + 1;
    EXPECT_FALSE(other.SameBitsAsStatics(0.02f, false));
    const float kept = P::rolldrag;
    // This time the constant moves and the block stays. The answer must come from the statics as
    // they are now, not from a remembered result.
    P::rolldrag = std::nextafter(kept, 1.0f);
    EXPECT_FALSE(base.SameBitsAsStatics(0.02f, false));
    P::rolldrag = kept;
    EXPECT_TRUE(base.SameBitsAsStatics(0.02f, false));
}

TEST_F(PhyJobTest, MotionTraceFollowsTheBallsMovingAtTheStepStart) {
    P::slideFriction = 0.0f;
    Physics::EnableLog = true;
    phy.NeedLog = true;
    // The log buffer is shared by name, so lines from an earlier run could otherwise satisfy the
    // search below.
    Engine::LogBuffers::Clear("Precision");
    // Ball 1 stops in this step, ball 2 rests throughout.
    H::AddBallMoveData({}, {0.5f, 0, 0}, {}, {}, 1);
    H::AddBallMoveData({0.3f, 0, 0}, {}, {}, {}, 2);
    std::vector<BallListener> balls(3);
    H::NormalPhysicsParallel(std::span<BallListener>(balls), 0.02f, false);
    float3 pos{}, v{0.5f, 0, 0}, w{};
    quaternion rot{};
    // The form for a single ball has to write the same kind of trace; id 4 sets its lines apart
    // from those of the parallel step.
    H::NormalPhysics(pos, v, w, rot, 0.02f, false, 4);
    const std::string text = Engine::LogBuffers::Get("Precision");
    // Switched off before the first ASSERT, since an early return would leave logging on for later
    // tests. The text was copied beforehand, so clearing the buffer does not lose it.
    Physics::EnableLog = false;
    phy.NeedLog = false;
    Engine::LogBuffers::Clear("Precision");
    // Ball 1 ends the step at rest but must still have its "after" line, so the choice of balls
    // rests on the velocity at the start.
    ASSERT_EQ(balls[1].v, float3{});
    for (const char* line : {"NormalPhysics before ballID 1 ", "NormalPhysics after ballID 1 ",
                             "NormalPhysics before ballID 4 ", "NormalPhysics after ballID 4 "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The space after the number keeps an id such as 20 from matching.
    EXPECT_EQ(text.find("ballID 2 "), std::string::npos);
}

TEST(PhyJobTurn, QuarterTurnsAboutEachAxisAndAMix) {
    // 4500 deg/s over 0.02 s is 90 degrees.
    const float h = 0.70710677f;
    struct Case {
        float3 w;
        quaternion expected;
    };
    const Case cases[] = {
        {{4500.0f, 0, 0}, {h, 0, 0, h}},
        {{0, 4500.0f, 0}, {0, h, 0, h}},
        {{0, 0, 4500.0f}, {0, 0, h, h}},
        // x then y: (sx cy cz - cx sy sz, cx sy cz + sx cy sz, cx cy sz - sx sy cz, cx cy cz + sx sy sz).
        {{4500.0f, 4500.0f, 0}, {0.5f, 0.5f, -0.5f, 0.5f}},
    };
    // For the mixed case the sines and cosines of x and y are h, while sz = 0 and cz = 1. The
    // formula gives h * h = 0.5 for x, y and w, and -0.5 for z.
    for (const Case& c : cases) {
        const quaternion q = detail::Turn(quaternion{}, c.w, 0.02f);
        EXPECT_NEAR(q.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(q.z, c.expected.z, 1e-6f);
        EXPECT_NEAR(q.w, c.expected.w, 1e-6f);
    }
    // The turn is applied on the left: x then y takes the y axis to x.
    const float3 v = Engine::rotate(detail::Turn(quaternion{}, {4500.0f, 4500.0f, 0}, 0.02f), {0, 1, 0});
    // The x turn takes (0, 1, 0) to (0, 0, 1), and the y turn takes that to (1, 0, 0). In the
    // other order the y turn would leave the axis alone and the result would be the z axis.
    EXPECT_NEAR(v.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
}

// ---- Responses -------------------------------------------------------------------------------

TEST_F(PhyJobTest, HeadOnHitOfARestingBallWithFullRestitutionExchangesVelocities) {
    // With the lower and upper end both at 1, no value between them can take energy away, so the
    // velocities change hands exactly.
    P::bounceEnergyLostBallLower = P::bounceEnergyLostBallUpper = 1.0f;
    // Without friction between the balls no spin arises, which is why both spins can be compared
    // with zero.
    P::miuBall = 0.0f;
    float3 p1{-0.125f, 0, 0}, p2{}, v1{1.5f, 0, 0}, v2{}, w1{}, w2{};
    quaternion r1{}, r2{};
    float d1 = 0, d2 = 0;
    H::RealBallCollide(p1, p2, v1, v2, w1, w2, r1, r2, d1, d2, 1.0f / 24.0f, false, false, false);
    EXPECT_EQ(v1, float3{});
    EXPECT_EQ(v2, (float3{1.5f, 0, 0}));
    EXPECT_EQ(w1, float3{});
    EXPECT_EQ(w2, float3{});
    EXPECT_EQ(p1.x, -0.125f + 1.5f * (1.0f / 24.0f)) << "moved to the contact";
    // The draw is made even though the result does not depend on it here. Replays rely on the
    // number of draws, since one more or less shifts all later ones.
    EXPECT_EQ(phy.getSeed(), Advance(1, 1)) << "one draw";
}

TEST_F(PhyJobTest, OverlappingBallsArePushedApartAndTheBreakCostsThreeDraws) {
    P::PhysicsVersion = 1;
    for (bool isBreak : {false, true}) {
        // Set again for each pass, because the first collision has already advanced the generator.
        phy.setSeed(1);
        float3 p1{-0.01f, 0, 0}, p2{}, v1{1.5f, 0, 0}, v2{}, w1{}, w2{};
        quaternion r1{}, r2{};
        float d1 = 0, d2 = 0;
        H::RealBallCollide(p1, p2, v1, v2, w1, w2, r1, r2, d1, d2, 0.0f, isBreak, false, false);
        EXPECT_EQ(phy.getSeed(), Advance(1, isBreak ? 3 : 1)) << isBreak;
        // Half the overlap (plus 1e-5) each way: the balls end 2R + 1e-5 apart.
        EXPECT_NEAR(Engine::length(p1 - p2), 2.0f * R() + 1e-5f, 2e-7f) << isBreak;
        // The displacement is counted into both balls' distances in equal parts. For a radius of
        // 0.03 the overlap is 0.05, and each ball moves (0.05 + 0.00001) / 2 = 0.025005.
        EXPECT_NEAR(d1, d2, 1e-7f) << isBreak;
        EXPECT_GT(v2.x, 0.0f) << isBreak;
    }
}

TEST_F(PhyJobTest, CoincidentBallsGiveFiniteResults) {
    struct Case {
        const char* name;
        float3 v1;
        bool isBreak;
    };
    const Case cases[] = {{"at rest", {}, false}, {"moving", {1.5f, 0, 0.5f}, false}, {"break", {1.5f, 0, 0}, true}};
    for (const Case& c : cases) {
        // With equal centres the direction of impact would be zero divided by zero. The response
        // needs a finite fallback, or NaN would spread through velocities and positions.
        float3 p1{0.3f, 0, 0.2f}, p2{0.3f, 0, 0.2f}, v1 = c.v1, v2{}, w1{10, 0, 0}, w2{};
        quaternion r1{}, r2{};
        float d1 = 0, d2 = 0;
        H::RealBallCollide(p1, p2, v1, v2, w1, w2, r1, r2, d1, d2, 0.0f, c.isBreak, false, true);
        for (float f : {p1.x, p1.z, p2.x, p2.z, v1.x, v1.z, v2.x, v2.z, w1.x, w2.x, r1.w, d1})
            EXPECT_TRUE(std::isfinite(f)) << c.name;
    }
}

TEST_F(PhyJobTest, AimDeviationTurnsTheTargetBallOnly) {
    P::bounceEnergyLostBallLower = P::bounceEnergyLostBallUpper = 1.0f;
    // The deviation values live in the Physics singleton; TearDown puts them back to zero.
    phy.deviation = 1.0f;
    phy.deviation_a = 10.0f;
    phy.deviation_b = 1.0f;
    float3 p1{-0.125f, 0, 0}, p2{}, v1{1.5f, 0, 0}, v2{}, w1{}, w2{};
    quaternion r1{}, r2{};
    float d1 = 0, d2 = 0;
    H::RealBallCollide(p1, p2, v1, v2, w1, w2, r1, r2, d1, d2, 1.0f / 24.0f, false, true, false);
    // Turned by -10 degrees about the vertical axis.
    EXPECT_NEAR(std::atan2(v2.z, v2.x), -10.0f * 0.017453292f, 1e-4f);
    // The struck ball takes the full speed and is turned afterwards. The hitting ball stays at
    // rest, so the deviation does not reach it.
    EXPECT_EQ(v1, float3{});
}

TEST_F(PhyJobTest, CushionAndCornerResponsesReflectAndCarryTheGenerator) {
    // Without cushion friction, no speed along the cushion and no spin can arise from the straight
    // hit.
    P::miuBoundary = 0.0f;
    // Straight into a cushion along z = 0.5 (the playing side below it).
    float3 pos{0, 0, 0.4f}, v{0, 0, 2.0f}, w{};
    quaternion rot{};
    float moved = 0;
    H::RealBoundaryCollide(pos, v, w, rot, moved, {1.0f, 0.5f}, {-1.0f, 0.5f}, 0.01f, true, false);
    EXPECT_NEAR(v.z, -2.0f * P::bounceEnergyLostBoundaryLower, 1e-4f);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    // The ball first moves to the contact, 0.4 + 2.0 * 0.01 = 0.42, and the same 0.02 is reported
    // as the distance covered.
    EXPECT_NEAR(pos.z, 0.42f, 1e-6f);
    EXPECT_NEAR(moved, 0.02f, 1e-6f);
    EXPECT_EQ(phy.getSeed(), Advance(1, 1));

    // Straight onto a corner point ahead.
    pos = {0, 0, 0.4f};
    v = {0, 0, 2.0f};
    H::RealCornerCollide(pos, v, w, rot, moved, {0.0f, 0.5f}, 0.02f, 0.01f, false);
    EXPECT_NEAR(v.z, -2.0f * P::bounceEnergyLostCornerLower, 1e-4f);
    // The corner response covers 99 percent of the way: 0.4 + 0.02 * 0.99 = 0.4198. It stays just
    // short of the contact, unlike the cushion response above.
    EXPECT_NEAR(pos.z, 0.4f + 2.0f * 0.01f * 0.99f, 1e-6f);
    // The second draw continues from the seed that the cushion response left behind, so each
    // response has to store the generator's state back.
    EXPECT_EQ(phy.getSeed(), Advance(1, 2));
}

TEST_F(PhyJobTest, CornerOvershootFactorByPhysicsVersion) {
    // Older physics picks the factor from the step's geometry (moving away from the
    // corner: 1.01); version 3 and later from the sign of the contact time.
    struct Case {
        int version;
        float vz; // the corner lies ahead at +z
        float t;
        float factor;
    };
    // The fourth case differs from the second in its version alone: 0.4 - 0.02 * 1.01 = 0.3798 for
    // version 0, but 0.4 - 0.02 * 0.99 = 0.3802 for version 3. In the third, a negative time with
    // a negative speed moves the ball forward to 0.4101.
    const Case cases[] = {
        {0, 2.0f, 0.01f, 0.99f},  {0, -2.0f, 0.01f, 1.01f},  {2, -2.0f, -0.005f, 1.01f},
        {3, -2.0f, 0.01f, 0.99f}, {3, 2.0f, -0.005f, 1.01f}, {4, 2.0f, 0.01f, 0.99f},
    };
    for (const Case& c : cases) {
        P::PhysicsVersion = c.version;
        float3 pos{0, 0, 0.4f}, v{0, 0, c.vz}, w{};
        quaternion rot{};
        float moved = 0;
        H::RealCornerCollide(pos, v, w, rot, moved, {0.0f, 0.5f}, 0.02f, c.t, false);
        // Exact equality requires this order of factors, as another grouping could round
        // differently.
        EXPECT_EQ(pos.z, 0.4f + c.vz * c.t * c.factor) << c.version << " " << c.vz << " " << c.t;
    }
}

TEST_F(PhyJobTest, PairClosestApproachMarginByPhysicsVersion) {
    // Lanes passing at a closest squared distance 5e-6 inside (2R)^2: version 0 keeps a
    // 1e-5 margin and misses; newer physics compares exactly and meets.
    const float z = std::sqrt(P::d_2 - 5e-6f);
    for (int version : {0, 1}) {
        P::PhysicsVersion = version;
        H::ClearCheckBallCollideData();
        // In the step the ball runs 3.0 * 0.02 = 0.06, from x = -0.03 to 0.03, so it is closest
        // halfway through. The newer physics finds the contact shortly before, at about 0.00925 s.
        H::AddCheckBallCollideData({-0.03f, 0, z}, {}, {3.0f, 0, 0}, {}, 0, 1, 0, 1, 0.02f);
        float t = 100.0f;
        int i1, i2, id, target;
        EXPECT_EQ(H::CheckBallCollideParallel(t, i1, i2, id, target), version != 0) << version;
    }
}

// ---- Table capacity ---------------------------------------------------------------------------

std::vector<PocketListener> Pockets(int n) {
    // Sets the id to the position in the list and leaves the rest at its defaults; counting does
    // not need real geometry.
    std::vector<PocketListener> p;
    for (int i = 0; i < n; ++i) {
        PocketListener l;
        l.id = i;
        p.push_back(l);
    }
    return p;
}

// n points in a row make n - 1 segments and n - 2 inner corner points, so 4 points give 3 segments
// and 2 corners. The sides lie in parallel, one unit apart in z.
std::vector<BoardListener> Sides(int n, int pointsPerSide) {
    std::vector<BoardListener> sides;
    for (int i = 0; i < n; ++i) {
        std::vector<float2> chain;
        for (int j = 0; j < pointsPerSide; ++j)
            chain.push_back({static_cast<float>(j), static_cast<float>(i)});
        sides.emplace_back(i, chain);
    }
    return sides;
}

TEST_F(PhyJobTest, CandidateCountsFollowTheGatheringRules) {
    const auto pockets = Pockets(6);
    const auto sides = Sides(6, 4); // 3 segments per side
    // A usable safe area: one pocket's jaws and corners, two runs.
    PhyTableCandidateCounts near = H::CountTableCandidates(pockets, sides, true, true);
    // Two runs of 3 segments and the 2 jaws of one pocket make 8 cushions, and the corners come to
    // 6.
    EXPECT_EQ(near.cushionRecords, 3 + 3 + 2);
    EXPECT_EQ(near.cornerRecords, 2 + 2 + 2);
    EXPECT_EQ(near.pocketRecords, 1);
    // No safe area: everything, with jaw corners when the safe-area check is off.
    PhyTableCandidateCounts all = H::CountTableCandidates(pockets, sides, false, false);
    // Six sides of 3 segments and six pockets with 2 jaws make 30 cushions. Corners come to 36,
    // and to 24 when the safe-area check is on, as the last line shows.
    EXPECT_EQ(all.cushionRecords, 18 + 12);
    EXPECT_EQ(all.cornerRecords, 12 + 12 + 12);
    EXPECT_EQ(all.pocketRecords, 6);
    EXPECT_EQ(H::CountTableCandidates(pockets, sides, true, false).cornerRecords, 12 + 12);
}

TEST_F(PhyJobTest, ALayoutWhoseCandidatesCannotFitIsRefusedNamingBufferAndExcess) {
    // For 16 balls, 30 * 16 = 480 cushions fit into 900 and 36 * 16 = 576 corners just fit into
    // 600.
    const auto pockets = Pockets(6);
    // Six pockets with the safe-area check off fit the game's 16 balls: 30 cushion and
    // 36 corner records per ball.
    EXPECT_NO_THROW(H::CheckTableCapacity(H::CountTableCandidates(pockets, Sides(6, 4), false, false)));
    // Six sides of 9 segments: 54 + 12 = 66 cushion records per ball.
    try {
        // Cushions need 66 * 16 = 1056 records against 900. Corners need (48 + 24) * 16 = 1152
        // against 600, so both buffers are named. Pockets need 96 of 300, and that buffer must
        // stay out of the message.
        H::CheckTableCapacity(H::CountTableCandidates(pockets, Sides(6, 10), false, false));
        FAIL() << "layout accepted";
    } catch (const PhyJobCapacityError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("_checkBoundaryCollideDataArr holds 900 cushion records but 16 balls may add up to "
                            "1056 (66 each), 156 too many"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("_checkCornerDataArr"), std::string::npos) << text;
        EXPECT_EQ(text.find("_ballInHoleDataArr"), std::string::npos) << text;
    }
    // The same sides near a usable safe area need only two runs per ball.
    EXPECT_NO_THROW(H::CheckTableCapacity(H::CountTableCandidates(pockets, Sides(6, 10), true, true)));
    // Eleven pockets, and no safe area: more pocket records than Init(30, 10) holds for 30 balls.
    EXPECT_THROW(H::CheckTableCapacity(H::CountTableCandidates(Pockets(11), Sides(11, 2), false, false), 30),
                 PhyJobCapacityError);
    // Before Init there are no buffers to protect.
    H::Dispose();
    EXPECT_NO_THROW(H::CheckTableCapacity(H::CountTableCandidates(pockets, Sides(6, 10), false, false)));
}

std::string ReadContent(const char* name) {
    // Binary mode keeps line endings as they are in the file. VORU_CONTENT_DIR has to be defined
    // as a string when the tests are built.
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + name, std::ios::binary);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // file that does not open is reported, and the result is an empty string.
    EXPECT_TRUE(in) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Relies on the buffers that the fixture allocated: before Init the capacity check accepts any
// layout, and the crowded table would not be refused.
TEST_F(PhyJobTest, TheDefaultTableBuildsAndAnOverfullLayoutIsRefusedWhenBuilt) {
    const TableData standard = TableConfig::Parse(ReadContent("TableConfig.json")).TableDatas.at(0);
    TableDataController table;
    // With the check off, jaw corners join the candidates, so the standard table must fit in its
    // more demanding mode too.
    for (int check : {1, 0}) {
        TableData t = standard;
        t.NeedCheckSafeArea = check;
        EXPECT_NO_THROW(table.InitTable(t, 0.0f, 0.0f, 1.0f, 1.0f)) << "NeedCheckSafeArea " << check;
    }
    // Remembers the size of the last good layout, to be compared after the refused one.
    const size_t side0 = table.BoardListeners[0].Boards.size();

    // Sixty more points along the last segment of side 0.
    TableData crowded = standard;
    // Ends up just behind the leading corners of side 0, assuming that these come first in the
    // list. That is where the new points belong.
    size_t at = 0;
    while (at < crowded.BoundaryCorners.size() && crowded.BoundaryCorners[at].BoundaryId == 0)
        ++at;
    // The last segment of side 0 runs from its last corner to P2 of pocket 1. If the side has no
    // corners of its own, it starts at P4 of pocket 0.
    const JsonVector3 from = at > 0 ? *crowded.BoundaryCorners[at - 1].Point : *crowded.Pockets[0].P4;
    const JsonVector3 to = *crowded.Pockets[1].P2;
    std::vector<BoundaryCornerData> extra;
    for (int i = 1; i <= 60; ++i) {
        // Fractions from 1/61 to 60/61 leave out both ends, so no point repeats an existing one
        // and no segment has zero length. The 60 extra segments alone come to 960 cushion records
        // for 16 balls, more than the 900 available.
        const double f = i / 61.0;
        BoundaryCornerData b;
        b.BoundaryId = 0;
        b.Point = JsonVector3(from.x + (to.x - from.x) * f, 0.0, from.z + (to.z - from.z) * f);
        extra.push_back(b);
    }
    // Inserting at this place keeps the points of side 0 together and in order along the side.
    crowded.BoundaryCorners.insert(crowded.BoundaryCorners.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(),
                                   extra.end());
    try {
        // The refusal arrives as a TableConfigError, not as the PhyJobCapacityError of the direct
        // check, but its text still has to name the buffer.
        table.InitTable(crowded, 0.0f, 0.0f, 1.0f, 1.0f);
        FAIL() << "crowded layout accepted";
    } catch (const TableConfigError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("_checkBoundaryCollideDataArr"), std::string::npos) << text;
        EXPECT_NE(text.find("too many"), std::string::npos) << text;
    }
    // The capacity check has to come before the old layout is replaced; otherwise a refused table
    // would leave the new sides behind.
    EXPECT_EQ(table.BoardListeners[0].Boards.size(), side0) << "the table keeps its last good layout";
}

} // namespace
