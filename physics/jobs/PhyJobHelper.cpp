/*
 * Collects ball, cushion, corner and pocket records in shared buffers, runs the physics jobs over
 * them and carries the answers back to the caller. Init must size the buffers first; the Add
 * methods then fill them from the front, and a batch run covers just the filled part, with result
 * i belonging to record i. Running a batch does not reset its counter. Contact searches keep the
 * earliest hit, while pocket and motion runs write into the ball listeners. The single contact
 * responses go through one-record buffers and pass the random state of the Physics singleton
 * through each job, so they have to run one after another.
 */
#include "physics/jobs/PhyJobHelper.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/detail/LogFormat.h"
#include "physics/jobs/PhyCheckJobs.h"
#include "physics/jobs/PhyCollideJobs.h"
#include "physics/jobs/PhyMoveJobs.h"
#include "physics/table/BoardListener.h"
#include "physics/table/PocketListener.h"
#include "platform/engine/Jobs.h"
#include "platform/engine/LogBuffers.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;
using Engine::quaternion;
using P = PhysicsStaticParams;

namespace {

// Inputs and motion go to one channel, contact results to the other.
constexpr const char* kInputTag = "Precision";
// The two names differ by one pair of swapped letters, and that difference is what keeps the
// channels apart.
constexpr const char* kResultTag = "Percision";

// EnableLog is tested first, so the singleton is not touched while logging is switched off.
bool Logging() {
    return Physics::EnableLog && Physics::Instance().NeedLog;
}

using detail::F9;

std::string Int(int i) {
    return std::to_string(i);
}

// The comparison with zero is exact, so the slightest drift counts as moving, while a ball that
// only spins on the spot does not.
bool Moving(float3 v) {
    return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f;
}

void TraceMove(const char* label, const PhyJobBallMoveData& d) {
    Engine::LogBuffers::AppendLog(kInputTag, {label, Int(d.ID), " v = ", F9(d.V), " w ", F9(d.W), " pos ", F9(d.Pos)});
}

// The next free slot of a buffer; a full buffer refuses the record instead of
// letting it land past the end.
template <class T>
T& NextSlot(Engine::NativeArray<T>& buffer, int& counter, const char* name) {
    // With a length of 3 the counters 0, 1 and 2 are accepted and the fourth record throws. The
    // counter has not moved at that point, so the records already stored remain valid.
    if (counter >= buffer.Length()) {
        std::string text =
            std::string("PhyJobHelper buffer ") + name + " is full (" + std::to_string(buffer.Length()) + " records)";
        // A buffer without room is also what a caller sees who adds records before Init, so the
        // message names that cause.
        if (!PhyJobHelper::HasAllocated())
            text += ": PhyJobHelper.Init has not been called";
        throw PhyJobCapacityError(text);
    }
    return buffer[counter++];
}

// Takes the size in 64 bits so that a value above INT_MAX is seen before the cast narrows it.
// 70000 balls would need 2449965000 pairs and are refused.
int Capacity(std::int64_t n, const char* what) {
    if (n > INT_MAX)
        throw PhyJobCapacityError(std::string("PhyJobHelper.Init: ") + what + " would exceed " +
                                  std::to_string(INT_MAX) + " records");
    return static_cast<int>(n);
}

// currentMinTime is both the limit and the best time so far. The test is strict: starting from
// 0.016, a hit at 0.010 is taken, a second one at 0.010 is not, and one at 0.004 replaces the
// first. On a tie the record looked at first therefore wins.
bool Take(const PhyCheckCollideResult& r, float& currentMinTime) {
    if (r.HasCollide && r.CollideTime < currentMinTime) {
        currentMinTime = r.CollideTime;
        return true;
    }
    return false;
}

// The inputs a cushion and a corner contact job share: the ball, the cushion
// friction, the singleton's random state and the physics version.
template <class Job>
void FillCushionJob(Job& job, float3 pos, float3 v, float3 w, quaternion rot, float collideT, bool needRotInf,
                    const Physics& phy) {
    job.CollideTime = collideT;
    job.Pos = pos;
    job.V = v;
    job.W = w;
    job.Rot = rot;
    job.NeedRotInfo = needRotInf;
    job.BallRadius = P::BallRadius;
    job.miuBoundary = P::miuBoundary;
    job.miuInBoundary = P::miuInBoundary;
    // Read when the job is filled and written back by TakeCushionResult. Filling a second job
    // before the first result is taken back would make both draw the same numbers.
    job.randSeed = phy.randNow;
    job.physicsVersion = P::PhysicsVersion;
}

// A cushion or corner contact's answer back into the caller's ball and the
// singleton's random state; the orientation only when it was integrated.
template <class Result>
void TakeCushionResult(const Result& r, float3& pos, float3& v, float3& w, quaternion& rot, float& moveDis,
                       bool needRotInf, Physics& phy) {
    // r refers to the shared one-record buffer, which the next response of the same kind
    // overwrites, so everything needed is copied out here.
    pos = r.Pos;
    v = r.V;
    w = r.W;
    moveDis = r.MoveDis;
    if (needRotInf)
        rot = r.Rot;
    phy.randNow = r.randSeed;
}

// Serves spans of listeners and spans of pointers to listeners with one body. The id is used
// directly as the position in the span, so listeners must be ordered by ball id. A pointer entry
// must not be null, because it is dereferenced without a test.
template <class Span>
BallListener& BallOf(Span balls, int id) {
    if (id < 0 || static_cast<size_t>(id) >= balls.size())
        throw std::out_of_range("PhyJobHelper: ball id " + std::to_string(id) + " outside the " +
                                std::to_string(balls.size()) + " ball listeners given");
    if constexpr (std::is_pointer_v<typename Span::value_type>)
        return *balls[static_cast<size_t>(id)];
    else
        return balls[static_cast<size_t>(id)];
}

} // namespace

// Can be called again to change the sizes. Negative arguments are refused before anything is
// released, so the present buffers survive them. A size refused by Capacity comes after Dispose
// and leaves the helper unallocated.
void PhyJobHelper::Init(int maxBallCount, int maxPocketCount) {
    if (maxBallCount < 0)
        throw std::invalid_argument("PhyJobHelper.Init: maxBallCount must not be negative, got " +
                                    std::to_string(maxBallCount));
    if (maxPocketCount < 0)
        throw std::invalid_argument("PhyJobHelper.Init: maxPocketCount must not be negative, got " +
                                    std::to_string(maxPocketCount));
    if (_hasAllocated)
        Dispose();
    const std::int64_t n = maxBallCount;
    const std::int64_t p = maxPocketCount;
    // Each ball pair is counted once, and the other buffers scale with balls times pockets. For 16
    // balls and 6 pockets this gives 120 pairs, 288 cushion, 192 corner and 96 pocket records.
    const int pairs = Capacity(n * (n - 1) / 2, "ball pairs");
    const int cushions = Capacity(3 * n * p, "cushion records");
    const int corners = Capacity(2 * n * p, "corner records");
    const int pockets = Capacity(n * p, "pocket records");

    // All four sizes have passed their check by now, so an excessive size cannot leave some
    // buffers allocated and others not.
    _ballMoveDataArr.Allocate(maxBallCount);
    _checkBallCollideDataArr.Allocate(pairs);
    _checkBallCollideResultArr.Allocate(pairs);
    _checkBoundaryCollideDataArr.Allocate(cushions);
    _checkBoundaryResultArr.Allocate(cushions);
    _checkCornerDataArr.Allocate(corners);
    _checkCornerResultArr.Allocate(corners);
    _ballInHoleDataArr.Allocate(pockets);
    _ballInHoleResultArr.Allocate(pockets);
    // One record is enough because each response runs as a single job and its answer is copied out
    // before the next one starts.
    _collideResultArr.Allocate(1);
    _collideBoundaryResultArr.Allocate(1);
    _collideCornerResultArr.Allocate(1);
    _maxBallCount = maxBallCount;
    _maxPocketCount = maxPocketCount;
    _putMoveBallCount = _putCheckBallCollideCount = _putCheckBoundaryCount = _putCheckCornerCount = _putInHoleCount = 0;
    // Set last, so a throw during the allocations does not mark the helper as ready.
    _hasAllocated = true;
}

void PhyJobHelper::Dispose() {
    _ballMoveDataArr.Dispose();
    _checkBallCollideDataArr.Dispose();
    _checkBallCollideResultArr.Dispose();
    _checkBoundaryCollideDataArr.Dispose();
    _checkBoundaryResultArr.Dispose();
    _checkCornerDataArr.Dispose();
    _checkCornerResultArr.Dispose();
    _ballInHoleDataArr.Dispose();
    _ballInHoleResultArr.Dispose();
    _collideResultArr.Dispose();
    _collideBoundaryResultArr.Dispose();
    _collideCornerResultArr.Dispose();
    // The permitted area goes too. After an Init that replaces existing buffers,
    // SetPermittedAreaData has to be called again.
    _tableArea.Dispose();
    _putMoveBallCount = _putCheckBallCollideCount = _putCheckBoundaryCount = _putCheckCornerCount = _putInHoleCount = 0;
    _hasAllocated = false;
}

// Copies the points, so the caller's span does not have to outlive the call.
void PhyJobHelper::SetPermittedAreaData(std::span<const float3> pointList) {
    _tableArea.Allocate(static_cast<int>(pointList.size()));
    for (size_t i = 0; i < pointList.size(); ++i)
        _tableArea[static_cast<int>(i)] = pointList[i];
}

// ---- Adding records -------------------------------------------------------------------

void PhyJobHelper::AddBallMoveData(float3 pos, float3 v, float3 w, quaternion rot, int id) {
    // The record is input and output at once: the move job overwrites it in place. The trailing 0
    // is the distance moved, which the job fills in.
    NextSlot(_ballMoveDataArr, _putMoveBallCount, "_ballMoveDataArr") = PhyJobBallMoveData{id, pos, v, w, rot, 0.0f};
}

void PhyJobHelper::AddCheckBallCollideData(float3 pos1, float3 pos2, float3 v1, float3 v2, int idx1, int idx2, int id1,
                                           int id2, float dt) {
    // The record holds the ids before the indices, the reverse of the parameter order. All four
    // are int, so a mix-up would compile.
    NextSlot(_checkBallCollideDataArr, _putCheckBallCollideCount, "_checkBallCollideDataArr") =
        PhyCheckBallCollideData{pos1, pos2, v1, v2, id1, id2, idx1, idx2, dt};
}

void PhyJobHelper::AddCheckBoundaryCollideData(bool isOut, float3 pos, float3 v, float dt, float2 dian1, float2 dian2,
                                               int ballIdx, int ballId, int bid) {
    // Here too the ball id comes before the ball index in the record, while the parameters have
    // them the other way round.
    NextSlot(_checkBoundaryCollideDataArr, _putCheckBoundaryCount, "_checkBoundaryCollideDataArr") =
        PhyCheckBoundaryData{pos, v, dt, dian1, dian2, ballId, ballIdx, bid, isOut};
}

void PhyJobHelper::AddCheckCornerCollideData(float3 pos, float3 v, float2 cornerpos, float2 cornerpos1,
                                             float2 cornerpos2, int ballIdx, int ballId, int cornerId, float dt) {
    // Velocity comes before position in this record, unlike in the other check records. Both are
    // float3, so the compiler would not notice a swap.
    NextSlot(_checkCornerDataArr, _putCheckCornerCount, "_checkCornerDataArr") =
        PhyCheckCornerData{v, pos, cornerpos, cornerpos1, cornerpos2, cornerId, dt, ballId, ballIdx};
}

void PhyJobHelper::AddInHoleData(float2 /*p1*/, float2 /*p3*/, float3 pos, float3 v, float3 holeCenter, float holeR,
                                 int id, int idx, int pocketId) {
    // The records of one ball must be added next to each other, because Deliver recognises a
    // repeated capture only by comparing it with the ball it delivered last.
    NextSlot(_ballInHoleDataArr, _putInHoleCount, "_ballInHoleDataArr") =
        PhyInholeData{id, idx, pocketId, holeCenter, holeR, pos, v};
}

// ---- Contact search ----------------------------------------------------------------------

void PhyJobHelper::RunContactTests(bool pairs, bool desk) {
    // Runs the selected tests over the filled part of each buffer. The answers stay in the result
    // buffers, and the calling Check method picks the earliest one from them.
    const int version = P::PhysicsVersion;
    const bool log = Logging();
    if (pairs) {
        PhyCheckBallCollidePJob job{&_checkBallCollideDataArr, &_checkBallCollideResultArr, P::d_2, P::BallRadius,
                                    version};
        Engine::Jobs::RunParallelFor(job, _putCheckBallCollideCount);
    }
    // Cushions and corners go together, since CheckDeskCollideParallel needs both and looks at no
    // pairs.
    if (desk) {
        PhyCheckBoundaryCollidePJob cushion{&_checkBoundaryCollideDataArr, &_checkBoundaryResultArr, P::BallRadius,
                                            P::r_2, version};
        Engine::Jobs::RunParallelFor(cushion, _putCheckBoundaryCount);
        PhyCheckCornerCollidePJob corner{
            &_checkCornerDataArr, &_checkCornerResultArr, P::BallRadius, P::r_2, P::d_2, version};
        Engine::Jobs::RunParallelFor(corner, _putCheckCornerCount);
    }
    // The trace is written after the jobs and in index order, so its lines do not depend on how
    // the parallel work was scheduled.
    if (!log)
        return;
    using Engine::LogBuffers;
    if (pairs) {
        for (int i = 0; i < _putCheckBallCollideCount; ++i) {
            const PhyCheckBallCollideData& d = _checkBallCollideDataArr[i];
            LogBuffers::AppendLog(kInputTag,
                                  {"[Physics] CheckBallCollide Id1 ", Int(d.Id1), " Id2 ", Int(d.Id2), " Pos ",
                                   F9(d.Pos1), " ", F9(d.Pos2), " V ", F9(d.V1), " ", F9(d.V2), " Dt ", F9(d.Dt)});
            // Result i answers record i, which lets the input line and the result line be printed
            // as a pair.
            const PhyCheckCollideResult& r = _checkBallCollideResultArr[i];
            LogBuffers::AppendLog(kResultTag,
                                  {"[Physics] CheckBallResult BallId1 ", Int(r.BallId), " BallId2 ", Int(r.TargetId),
                                   " hasCollide ", detail::Bool(r.HasCollide), " CollideTime ", F9(r.CollideTime)});
        }
    }
    if (desk) {
        for (int i = 0; i < _putCheckBoundaryCount; ++i) {
            const PhyCheckBoundaryData& d = _checkBoundaryCollideDataArr[i];
            LogBuffers::AppendLog(kInputTag,
                                  {"[Physics] CheckBoundaryCollide BallId ", Int(d.BallId), " Pos ", F9(d.Pos), " V ",
                                   F9(d.V), " Dian1 ", F9(d.Dian1), " Dian2 ", F9(d.Dian2), " Dt ", F9(d.Dt)});
            const PhyCheckCollideResult& r = _checkBoundaryResultArr[i];
            LogBuffers::AppendLog(kResultTag, {"[Physics] CheckBoundaryResult BallId ", Int(r.BallId), " BoundaryId ",
                                               Int(r.TargetId), " hasCollide ", detail::Bool(r.HasCollide),
                                               " CollideTime ", F9(r.CollideTime)});
        }
        for (int i = 0; i < _putCheckCornerCount; ++i) {
            const PhyCheckCornerData& d = _checkCornerDataArr[i];
            LogBuffers::AppendLog(kInputTag, {"[Physics] CheckCornerCollide BallId ", Int(d.BallId), " Pos ", F9(d.Pos),
                                              " V ", F9(d.V), " CornerCenter ", F9(d.CornerCenter), " CornerPos1 ",
                                              F9(d.CornerPos1), " CornerPos2 ", F9(d.CornerPos2), " Dt ", F9(d.Dt)});
            const PhyCheckCollideResult& r = _checkCornerResultArr[i];
            LogBuffers::AppendLog(kResultTag,
                                  {"[Physics] CheckCornerResult BallId ", Int(r.BallId), " CornerId ", Int(r.TargetId),
                                   " hasCollide ", detail::Bool(r.HasCollide), " CollideTime ", F9(r.CollideTime)});
        }
    }
}

// Returns whether any contact comes before the currentMinTime passed in. If none does, every
// output keeps the value the caller gave it, so the outputs may be read only after true.
bool PhyJobHelper::CheckCollideParallel(float& currentMinTime, PhyCheckCollideType& type, int& ballIdx, int& ballIdx2,
                                        int& ballId, int& targetId) {
    RunContactTests(true, true);
    bool found = false;
    // Each better hit overwrites the details of the one before. With a limit of 0.02, a pair at
    // 0.010, a cushion at 0.010 and a corner at 0.005, the pair is taken, the cushion loses the
    // tie and the corner wins.
    auto take = [&](const PhyCheckCollideResult& r, bool pair) {
        if (!Take(r, currentMinTime))
            return;
        found = true;
        type = r.Type;
        ballIdx = r.BallIndex1;
        ballId = r.BallId;
        targetId = r.TargetId;
        // Only a pair has a second ball. When a cushion or corner wins after a pair, ballIdx2
        // still holds that pair's ball, so callers must look at type before using it.
        if (pair)
            ballIdx2 = r.BallIndex2;
    };
    // The order of the three loops settles ties: pairs come before cushions and cushions before
    // corners. Swapping the loops would change which contact is resolved first.
    for (int i = 0; i < _putCheckBallCollideCount; ++i)
        take(_checkBallCollideResultArr[i], true);
    for (int i = 0; i < _putCheckBoundaryCount; ++i)
        take(_checkBoundaryResultArr[i], false);
    for (int i = 0; i < _putCheckCornerCount; ++i)
        take(_checkCornerResultArr[i], false);
    return found;
}

// The search without ball pairs. The pair results are neither computed nor read, so whatever an
// earlier run left in that buffer has no effect.
bool PhyJobHelper::CheckDeskCollideParallel(float& currentMinTime, PhyCheckCollideType& type, int& ballIdx, int& ballId,
                                            int& targetId) {
    RunContactTests(false, true);
    bool found = false;
    auto take = [&](const PhyCheckCollideResult& r) {
        if (!Take(r, currentMinTime))
            return;
        found = true;
        type = r.Type;
        ballIdx = r.BallIndex1;
        ballId = r.BallId;
        targetId = r.TargetId;
    };
    for (int i = 0; i < _putCheckBoundaryCount; ++i)
        take(_checkBoundaryResultArr[i]);
    for (int i = 0; i < _putCheckCornerCount; ++i)
        take(_checkCornerResultArr[i]);
    return found;
}

// The search for pairs alone. It reports no type, since each hit is between two balls, and both
// indices are set together with the ids.
bool PhyJobHelper::CheckBallCollideParallel(float& currentMinTime, int& idx1, int& idx2, int& ballId, int& targetId) {
    RunContactTests(true, false);
    bool found = false;
    for (int i = 0; i < _putCheckBallCollideCount; ++i) {
        const PhyCheckCollideResult& r = _checkBallCollideResultArr[i];
        if (!Take(r, currentMinTime))
            continue;
        found = true;
        idx1 = r.BallIndex1;
        idx2 = r.BallIndex2;
        ballId = r.BallId;
        targetId = r.TargetId;
    }
    return found;
}

// ---- Pockets --------------------------------------------------------------------------------

template <class Span>
void PhyJobHelper::DeliverInHole(Span ballListeners, float dt, const JobBallInHoleEvent& callback) {
    // The results are read straight after the run, which relies on RunParallelFor returning only
    // when the work is done.
    PhyCheckInHolePJob job{&_ballInHoleDataArr, &_ballInHoleResultArr, P::BallRadius, dt, P::PhysicsVersion};
    Engine::Jobs::RunParallelFor(job, _putInHoleCount);

    // The view ends at the number of records added; the rest of the result buffer may hold answers
    // from an earlier, larger batch.
    Deliver(std::span<const PhyInHoleResult>(_ballInHoleResultArr.Data(), static_cast<size_t>(_putInHoleCount)),
            ballListeners, callback);
}

template <class Span>
void PhyJobHelper::Deliver(std::span<const PhyInHoleResult> results, Span ballListeners,
                           const JobBallInHoleEvent& callback) {
    // The records of one ball are adjacent: walking backwards delivers each captured
    // ball once, for its last capturing pocket, and a removal from the simulator's
    // list never shifts an index still to be delivered.
    bool delivered = false;
    // 0 is a valid ball id, so lastId alone cannot say that nothing was delivered yet. Without the
    // flag, captures of ball 0 would be skipped at the start.
    int lastId = 0;
    // The decrement inside the condition lets an unsigned index reach 0 and then stop, and an
    // empty span runs no turn. For captures of ball 0 in pockets 1 and 2 followed by ball 3 in
    // pocket 0, ball 3 is delivered first, then ball 0 with pocket 2; the record for pocket 1 is
    // skipped.
    for (size_t k = results.size(); k-- > 0;) {
        const PhyInHoleResult& r = results[k];
        if (!r.InHole || (delivered && r.BallId == lastId))
            continue;
        delivered = true;
        lastId = r.BallId;
        BallListener& ball = BallOf(ballListeners, r.BallId);
        // The listener is updated before the callback, so the callback already sees the capture
        // time, pocket and position.
        ball.InHoleFrameTime = r.InHoleTime;
        ball.NearestPocketIndex = r.PocketIndex;
        ball.PhysicsPosition = r.Pos;
        // The callback may be empty; the listener is updated all the same.
        if (callback)
            callback(r.BallIndex, r.BallId);
    }
}

// Delivers results the caller already has, by the same rules as a batch run but without running
// the pocket job.
void PhyJobHelper::DeliverCaptures(std::span<const PhyInHoleResult> results,
                                   std::span<BallListener* const> ballListeners, const JobBallInHoleEvent& callback) {
    Deliver(results, ballListeners, callback);
}

// Gives callers the range check of BallOf, so a bad id throws out_of_range here as well.
BallListener& PhyJobHelper::BallAt(std::span<BallListener* const> ballListeners, int id) {
    return BallOf(ballListeners, id);
}

void PhyJobHelper::CheckInHoleParallel(std::span<BallListener* const> ballListeners, float dt,
                                       bool /*needCalculateArea*/, const JobBallInHoleEvent& callback) {
    DeliverInHole(ballListeners, dt, callback);
}

void PhyJobHelper::CheckInHoleParallel(std::span<BallListener> ballListeners, float dt, bool /*needCalculateArea*/,
                                       const JobBallInHoleEvent& callback) {
    DeliverInHole(ballListeners, dt, callback);
}

// ---- Motion -----------------------------------------------------------------------------------

template <class Span>
void PhyJobHelper::MoveAll(Span ballListeners, float dt, bool needRotInf) {
    // The trace follows the balls that were moving when the step began, so a ball that
    // stops in this step still gets its "after" line.
    std::vector<unsigned char> traced;
    if (Logging()) {
        traced.resize(static_cast<size_t>(_putMoveBallCount));
        for (int i = 0; i < _putMoveBallCount; ++i) {
            const PhyJobBallMoveData& d = _ballMoveDataArr[i];
            // Noted before the run because the job overwrites the velocities in place; afterwards
            // a ball that has just stopped could not be told from one that was at rest.
            traced[static_cast<size_t>(i)] = Moving(d.V);
            if (Moving(d.V))
                TraceMove("[Physics] NormalPhysics before ballID ", d);
        }
    }
    PhyNormalMovePJob job{&_ballMoveDataArr, PhyMoveParams::FromStatics(dt, needRotInf)};
    Engine::Jobs::RunParallelFor(job, _putMoveBallCount);
    for (int i = 0; i < _putMoveBallCount; ++i) {
        const PhyJobBallMoveData& d = _ballMoveDataArr[i];
        // The listener is found by the id in the record, not by i, so balls may be added in any
        // order and resting ones left out.
        BallListener& ball = BallOf(ballListeners, d.ID);
        ball.PhysicsPosition = d.Pos;
        ball.v = d.V;
        ball.w = d.W;
        ball.frameMoveDistance = d.MoveDis;
        // Without rotation the listener keeps its present orientation.
        if (needRotInf)
            ball.rot = d.Rot;
        // traced is empty when logging was off at the start, so the emptiness test must come
        // before the index.
        if (!traced.empty() && traced[static_cast<size_t>(i)])
            TraceMove("[Physics] NormalPhysics after ballID ", d);
    }
}

void PhyJobHelper::NormalPhysicsParallel(std::span<BallListener* const> ballListeners, float dt, bool needRotInf) {
    MoveAll(ballListeners, dt, needRotInf);
}

void PhyJobHelper::NormalPhysicsParallel(std::span<BallListener> ballListeners, float dt, bool needRotInf) {
    MoveAll(ballListeners, dt, needRotInf);
}

// Moves a single ball with a job of its own. It uses no shared buffer or counter, so it works
// without Init and leaves a batch being filled untouched.
void PhyJobHelper::NormalPhysics(float3& physicsPosition, float3& v, float3& w, quaternion& rot, float dt,
                                 bool needRotInf, int ID) {
    PhyNormalMoveJob job;
    job.OriPos = physicsPosition;
    job.OriV = v;
    job.OriW = w;
    job.OriRot = rot;
    job.ballId = ID;
    job.Params = PhyMoveParams::FromStatics(dt, needRotInf);
    // Decided before v is overwritten, so a ball that stops in this step still gets both of its
    // lines.
    const bool trace = Logging() && Moving(v);
    if (trace)
        TraceMove("[Physics] NormalPhysics before ballID ", PhyJobBallMoveData{ID, physicsPosition, v, w, rot, 0.0f});
    Engine::Jobs::Run(job);
    if (trace)
        TraceMove("[Physics] NormalPhysics after ballID ", job.Result);
    physicsPosition = job.Result.Pos;
    v = job.Result.V;
    w = job.Result.W;
    if (needRotInf)
        rot = job.Result.Rot;
}

// ---- Responses -----------------------------------------------------------------------------

void PhyJobHelper::RealBallCollide(float3& pos1, float3& pos2, float3& v1, float3& v2, float3& w1, float3& w2,
                                   quaternion& rot1, quaternion& rot2, float& moveDis1, float& moveDis2, float collideT,
                                   bool isFirstTurn, bool isTargetBall, bool needRotInf) {
    Physics& phy = Physics::Instance();
    // Read once, so the lines before and after the contact are written or left out together.
    const bool log = Logging();
    if (log)
        Engine::LogBuffers::AppendLog(kInputTag,
                                      {"[Physics] RealBallCollide before ball1_v = ", F9(v1), " ball1_w ", F9(w1),
                                       " ball2_PhysicsPosition ", F9(pos2), " collide_time ", F9(collideT),
                                       " isTargetBall ", detail::Bool(isTargetBall), " deviation ", F9(phy.deviation),
                                       " deviation_a ", F9(phy.deviation_a), " deviation_b ", F9(phy.deviation_b)});
    PhyBallCollideJob job;
    job.CollideTime = collideT;
    job.Pos1 = pos1;
    job.Pos2 = pos2;
    job.V1 = v1;
    job.V2 = v2;
    job.W1 = w1;
    job.W2 = w2;
    job.Rot1 = rot1;
    job.Rot2 = rot2;
    // The aim error is handed over for each contact, but the job applies it only when isTargetBall
    // is set and deviation is not 0.
    job.deviation = phy.deviation;
    job.deviation_a = phy.deviation_a;
    job.deviation_b = phy.deviation_b;
    job.d_2 = P::d_2;
    // Both ranges are passed along; the job chooses between them by IsFirstShot.
    job.bounceEnergyLostBallLowerBreak = P::bounceEnergyLostBallLowerBreak;
    job.bounceEnergyLostBallUpperBreak = P::bounceEnergyLostBallUpperBreak;
    job.bounceEnergyLostBallLower = P::bounceEnergyLostBallLower;
    job.bounceEnergyLostBallUpper = P::bounceEnergyLostBallUpper;
    job.miuBall = P::miuBall;
    job.BallRadius = P::BallRadius;
    job.IsFirstShot = isFirstTurn;
    job.needRotInfo = needRotInf;
    job.isTargetBall = isTargetBall;
    job.randSeed = phy.randNow;
    job.physicsVersion = P::PhysicsVersion;
    // The job writes to record 0 of this shared buffer, so Init must have run before the first
    // response.
    job.Result = &_collideResultArr;
    Engine::Jobs::Run(job);

    const PhyBallCollideResult& r = _collideResultArr[0];
    pos1 = r.Pos1;
    pos2 = r.Pos2;
    v1 = r.V1;
    v2 = r.V2;
    w1 = r.W1;
    w2 = r.W2;
    moveDis1 = r.MoveDis1;
    moveDis2 = r.MoveDis2;
    // The caller's orientations are touched only when the job has turned them.
    if (needRotInf) {
        rot1 = r.Rot1;
        rot2 = r.Rot2;
    }
    // Stores the advanced random state. Without this the next contact would draw the same numbers
    // again.
    phy.randNow = r.randSeed;
    if (log)
        Engine::LogBuffers::AppendLog(kInputTag,
                                      {"[Physics] RealBallCollide after ball1_v = ", F9(v1), " ball1_w ", F9(w1),
                                       " ball2_PhysicsPosition ", F9(pos2), " collide_time ", F9(collideT)});
}

void PhyJobHelper::RealBoundaryCollide(float3& pos, float3& v, float3& w, quaternion& rot, float& moveDis, float2 dian1,
                                       float2 dian2, float collideT, bool isOut, bool needRotInf) {
    Physics& phy = Physics::Instance();
    const bool log = Logging();
    if (log)
        Engine::LogBuffers::AppendLog(kInputTag, {"[Physics] RealCollideBoundary before v = ", F9(v), " w ", F9(w),
                                                  " pos ", F9(pos), " dian1 ", F9(dian1), " dian2 ", F9(dian2),
                                                  " collide_time ", F9(collideT)});
    PhyBoundaryCollideJob job;
    FillCushionJob(job, pos, v, w, rot, collideT, needRotInf, phy);
    job.Dian1 = dian1;
    job.Dian2 = dian2;
    job.IsOut = isOut;
    // The job draws from the plain or the In range depending on isOut, so both have to be filled.
    job.bounceEnergyLostBoundaryLower = P::bounceEnergyLostBoundaryLower;
    job.bounceEnergyLostInBoundaryLower = P::bounceEnergyLostInBoundaryLower;
    job.bounceEnergyLostBoundaryUpper = P::bounceEnergyLostBoundaryUpper;
    job.bounceEnergyLostInBoundaryUpper = P::bounceEnergyLostInBoundaryUpper;
    job.Result = &_collideBoundaryResultArr;
    Engine::Jobs::Run(job);

    // Must follow the run at once: it copies the shared record out and stores the new random state
    // for the next response.
    TakeCushionResult(_collideBoundaryResultArr[0], pos, v, w, rot, moveDis, needRotInf, phy);
    if (log)
        Engine::LogBuffers::AppendLog(
            kInputTag, {"[Physics] RealCollideBoundary after v = ", F9(v), " w ", F9(w), " pos ", F9(pos)});
}

void PhyJobHelper::RealCornerCollide(float3& pos, float3& v, float3& w, quaternion& rot, float& moveDis,
                                     float2 cornerpos, float dt, float collideT, bool needRotInf) {
    Physics& phy = Physics::Instance();
    const bool log = Logging();
    if (log)
        Engine::LogBuffers::AppendLog(kInputTag,
                                      {"[Physics] RealCornerCollide before v = ", F9(v), " w ", F9(w), " pos ", F9(pos),
                                       " cornerpos ", F9(cornerpos), " dt ", F9(dt), " collide_time ", F9(collideT)});
    PhyCornerCollideJob job;
    FillCushionJob(job, pos, v, w, rot, collideT, needRotInf, phy);
    // The job reads the step length only for physics versions below 3, to tell whether the ball is
    // leaving the corner.
    job.Dt = dt;
    job.CornerPos = cornerpos;
    job.bounceEnergyLostCornerLower = P::bounceEnergyLostCornerLower;
    job.bounceEnergyLostCornerUpper = P::bounceEnergyLostCornerUpper;
    job.Result = &_collideCornerResultArr;
    Engine::Jobs::Run(job);

    TakeCushionResult(_collideCornerResultArr[0], pos, v, w, rot, moveDis, needRotInf, phy);
    if (log)
        Engine::LogBuffers::AppendLog(
            kInputTag, {"[Physics] RealCornerCollide after v = ", F9(v), " w ", F9(w), " pos ", F9(pos)});
}

// ---- Table capacity --------------------------------------------------------------------------

PhyTableCandidateCounts PhyJobHelper::CountTableCandidates(std::span<const PocketListener> pockets,
                                                           std::span<const BoardListener> boards,
                                                           bool needCheckSafeArea, bool safeAreaValid) {
    const int pocketCount = static_cast<int>(pockets.size());
    const int runs = static_cast<int>(boards.size());
    auto segments = [&](int run) { return static_cast<int>(boards[static_cast<size_t>(run)].Boards.size()); };
    // Segments joined end to end have one corner fewer than segments: 4 give 3, and an empty run
    // gives 0 rather than -1.
    auto segmentCorners = [&](int run) { return segments(run) > 0 ? segments(run) - 1 : 0; };
    // Two cushion corners per side.
    const int cushionCorners = 2 * runs;

    // Counts the most records one ball can add in a step, not what a particular ball will add.
    PhyTableCandidateCounts c;
    if (needCheckSafeArea && safeAreaValid) {
        // Outside the safe area a ball always has a nearest pocket i: its two jaw
        // edges, its two cushion corners, and the runs i and i - 1 (wrapping).
        int worstSegments = 0;
        int worstCorners = 0;
        // Finds the worst pair of neighbouring runs. Runs of 3, 5 and 2 segments give sums of 5, 8
        // and 7, so 8 segments, and 6 corners from 2, 4 and 1. The two maxima are kept separately,
        // and a single run counts as its own neighbour, so the result can only be too high.
        for (int i = 0; i < runs; ++i) {
            const int prev = i == 0 ? runs - 1 : i - 1;
            worstSegments = std::max(worstSegments, segments(i) + segments(prev));
            worstCorners = std::max(worstCorners, segmentCorners(i) + segmentCorners(prev));
        }
        // The jaw edges and cushion corners exist only with a pocket. With pockets the example
        // comes to 10 cushion, 8 corner and 1 pocket record.
        c.cushionRecords = worstSegments + (pocketCount > 0 ? 2 : 0);
        c.cornerRecords = worstCorners + (pocketCount > 0 ? 2 : 0);
        c.pocketRecords = pocketCount > 0 ? 1 : 0;
        return c;
    }
    // No usable safe area: every run, every jaw edge, every cushion corner and, with
    // the safe-area check off, every jaw corner (whatever the jaw angle threshold).
    for (int i = 0; i < runs; ++i) {
        // With the safe-area check off, the same runs and 3 pockets give 10 + 6 = 16 cushion
        // records, 7 + 6 + 6 = 19 corner records and 3 pocket records.
        c.cushionRecords += segments(i);
        c.cornerRecords += segmentCorners(i);
    }
    c.cushionRecords += 2 * pocketCount;
    c.cornerRecords += cushionCorners + (needCheckSafeArea ? 0 : 2 * pocketCount);
    c.pocketRecords = pocketCount;
    return c;
}

// Checks for at most TableCheckBallCount balls, so a helper set up for more balls is not held to
// its full count.
void PhyJobHelper::CheckTableCapacity(const PhyTableCandidateCounts& perBall) {
    CheckTableCapacity(perBall, std::min(_maxBallCount, TableCheckBallCount));
}

void PhyJobHelper::CheckTableCapacity(const PhyTableCandidateCounts& perBall, int ballCount) {
    // Before Init there are no buffers to compare with, so the call passes without a verdict.
    if (!_hasAllocated)
        return;
    const std::int64_t balls = ballCount;
    std::string problems;
    // Notes a shortage instead of throwing, so one exception can name each buffer that is too
    // small. 16 balls with 20 cushion records each need 320; a buffer of 288 is reported as 32
    // short, while an exact fit passes.
    auto check = [&](int perBallNeed, int capacity, const char* buffer, const char* what) {
        const std::int64_t need = balls * perBallNeed;
        if (need <= capacity)
            return;
        if (!problems.empty())
            problems += "; ";
        problems += std::string(buffer) + " holds " + std::to_string(capacity) + " " + what + " records but " +
                    std::to_string(balls) + " balls may add up to " + std::to_string(need) + " (" +
                    std::to_string(perBallNeed) + " each), " + std::to_string(need - capacity) + " too many";
    };
    // The pair buffer is not checked, since its size depends on the number of balls and not on the
    // table.
    check(perBall.cushionRecords, _checkBoundaryCollideDataArr.Length(), "_checkBoundaryCollideDataArr", "cushion");
    check(perBall.cornerRecords, _checkCornerDataArr.Length(), "_checkCornerDataArr", "corner");
    check(perBall.pocketRecords, _ballInHoleDataArr.Length(), "_ballInHoleDataArr", "pocket");
    if (!problems.empty())
        throw PhyJobCapacityError("Table layout does not fit the batch buffers of PhyJobHelper.Init(" +
                                  std::to_string(_maxBallCount) + ", " + std::to_string(_maxPocketCount) + "): " +
                                  problems + "; use fewer cushion points or pockets, or turn the safe-area check on");
}

} // namespace Voru::Core::Physics
