#pragma once

// The batch back end of the shot simulator. Every step the simulator fills flat
// candidate buffers (ball pairs, cushion segments and jaw edges, corners, pockets)
// and motion records, runs one small job over each buffer and reads the results
// back; the three collision responses and the per-ball motion step are jobs too.
//
// All state is static and shared: one simulation at a time, on the main thread.
// The buffers are allocated once by Init and reused; an add never allocates. The
// capacities follow from Init(maxBallCount n, maxPocketCount p):
//   moves n, pairs n(n-1)/2, cushions 3np, corners 2np, pockets np.
// An add past a capacity throws PhyJobCapacityError instead of writing past the
// buffer; table layouts whose candidates could not fit the game's balls are refused
// up front by CheckTableCapacity when the table is built.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/jobs/PhyJobRecords.h"
#include "platform/engine/NativeArray.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

class BallListener;
class BoardListener;
class PocketListener;

// A batch buffer cannot take the records asked of it; the text names the buffer.
class PhyJobCapacityError : public std::length_error {
public:
    using std::length_error::length_error;
};

// The most candidate records one ball can add in one step on a table.
struct PhyTableCandidateCounts {
    int cushionRecords = 0; // outer segments and jaw edges
    int cornerRecords = 0;  // segment corners, jaw corners and cushion corners
    int pocketRecords = 0;
};

class PhyJobHelper {
public:
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using quaternion = Engine::quaternion;

    // Called with (list index, ball id) once per captured ball.
    using JobBallInHoleEvent = std::function<void(int idx, int id)>;

    // Frees existing buffers, then allocates all of them zero-filled. The game calls Init(30, 10).
    static void Init(int maxBallCount, int maxPocketCount);
    static void Dispose();
    static bool HasAllocated() { return _hasAllocated; }
    static int MaxBallCount() { return _maxBallCount; }
    static int MaxPocketCount() { return _maxPocketCount; }

    // The table's physics area polygon; kept for the table's life, read by no job.
    static void SetPermittedAreaData(std::span<const float3> pointList);
    static const Engine::NativeArray<float3>& TableArea() { return _tableArea; }

    static void ClearBallMoveData() { _putMoveBallCount = 0; }
    static void ClearCheckBallCollideData() { _putCheckBallCollideCount = 0; }
    static void ClearCheckBoundaryCollideData() { _putCheckBoundaryCount = 0; }
    static void ClearCheckCornerCollideData() { _putCheckCornerCount = 0; }
    static void ClearInHoleData() { _putInHoleCount = 0; }

    static void AddBallMoveData(float3 pos, float3 v, float3 w, quaternion rot, int id);
    static void AddCheckBallCollideData(float3 pos1, float3 pos2, float3 v1, float3 v2, int idx1, int idx2, int id1,
                                        int id2, float dt);
    static void AddCheckBoundaryCollideData(bool isOut, float3 pos, float3 v, float dt, float2 dian1, float2 dian2,
                                            int ballIdx, int ballId, int bid);
    static void AddCheckCornerCollideData(float3 pos, float3 v, float2 cornerpos, float2 cornerpos1, float2 cornerpos2,
                                          int ballIdx, int ballId, int cornerId, float dt);
    // The pocket record keeps neither p1 nor p3.
    static void AddInHoleData(float2 p1, float2 p3, float3 pos, float3 v, float3 holeCenter, float holeR, int id,
                              int idx, int pocketId);

    static int MoveCount() { return _putMoveBallCount; }
    static int CheckBallCollideCount() { return _putCheckBallCollideCount; }
    static int CheckBoundaryCount() { return _putCheckBoundaryCount; }
    static int CheckCornerCount() { return _putCheckCornerCount; }
    static int InHoleCount() { return _putInHoleCount; }

    // Runs the pair, cushion and corner tests and takes the earliest contact strictly
    // before currentMinTime. On equal times the first scanned wins: pairs, then
    // cushions, then corners, each in the order added. ballIdx2 is written for pairs only.
    static bool CheckCollideParallel(float& currentMinTime, PhyCheckCollideType& type, int& ballIdx, int& ballIdx2,
                                     int& ballId, int& targetId);
    // The cushion-and-corner half and the pair half, with the same selection rule.
    static bool CheckDeskCollideParallel(float& currentMinTime, PhyCheckCollideType& type, int& ballIdx, int& ballId,
                                         int& targetId);
    static bool CheckBallCollideParallel(float& currentMinTime, int& idx1, int& idx2, int& ballId, int& targetId);

    // Runs the pocket test over the step just moved (dt) and delivers each captured
    // ball once, for its last capturing record, from the last record to the first.
    // ballListeners is indexed by ball id. needCalculateArea is not used by the test.
    static void CheckInHoleParallel(std::span<BallListener* const> ballListeners, float dt, bool needCalculateArea,
                                    const JobBallInHoleEvent& callback);
    static void CheckInHoleParallel(std::span<BallListener> ballListeners, float dt, bool needCalculateArea,
                                    const JobBallInHoleEvent& callback);

    // Delivers captured pocket results in the order of CheckInHoleParallel: from the last
    // to the first, each ball once, writing InHoleFrameTime, NearestPocketIndex and
    // PhysicsPosition into ballListeners[BallId] before the callback. Results that are
    // not captures are passed over.
    static void DeliverCaptures(std::span<const PhyInHoleResult> results, std::span<BallListener* const> ballListeners,
                                const JobBallInHoleEvent& callback);
    // ballListeners[id], or std::out_of_range naming the id, as the write-backs check it.
    static BallListener& BallAt(std::span<BallListener* const> ballListeners, int id);

    // Moves every motion record by dt and writes the results into ballListeners[ID].
    static void NormalPhysicsParallel(std::span<BallListener* const> ballListeners, float dt, bool needRotInf);
    static void NormalPhysicsParallel(std::span<BallListener> ballListeners, float dt, bool needRotInf);
    static void NormalPhysics(float3& physicsPosition, float3& v, float3& w, quaternion& rot, float dt, bool needRotInf,
                              int ID);

    // The responses update the referenced state in place (orientations only with
    // needRotInf) and carry the generator state on in Physics::randNow. Segment and
    // corner points are taken as given: the jaw edge P1-P2 is gathered as (P2, P1)
    // but responded to as (P1, P2), and recorded shots depend on that.
    static void RealBallCollide(float3& pos1, float3& pos2, float3& v1, float3& v2, float3& w1, float3& w2,
                                quaternion& rot1, quaternion& rot2, float& moveDis1, float& moveDis2, float collideT,
                                bool isFirstTurn, bool isTargetBall, bool needRotInf);
    static void RealBoundaryCollide(float3& pos, float3& v, float3& w, quaternion& rot, float& moveDis, float2 dian1,
                                    float2 dian2, float collideT, bool isOut, bool needRotInf);
    static void RealCornerCollide(float3& pos, float3& v, float3& w, quaternion& rot, float& moveDis, float2 cornerpos,
                                  float dt, float collideT, bool needRotInf);

    // ---- Table capacity ----------------------------------------------------------------
    // The most records one ball can add per step, following the simulator's gathering
    // rules: with a valid safe area in use a ball near the cushions gathers one
    // pocket's jaw edges and corners and at most two cushion runs; otherwise every run,
    // every jaw edge, every cushion corner and (with the safe-area check off) every
    // jaw corner.
    static PhyTableCandidateCounts CountTableCandidates(std::span<const PocketListener> pockets,
                                                        std::span<const BoardListener> boards, bool needCheckSafeArea,
                                                        bool safeAreaValid);
    // The balls whose candidates a table must fit: the game's balls, ids 0-15 (fewer
    // when Init allowed fewer). A scene with more balls is still refused record by
    // record by the add operations.
    static constexpr int TableCheckBallCount = 16;
    // Throws PhyJobCapacityError naming each buffer that ballCount balls, each adding
    // its worst case, would overflow and by how much. Does nothing before Init.
    static void CheckTableCapacity(const PhyTableCandidateCounts& perBall, int ballCount);
    // The same for min(MaxBallCount(), TableCheckBallCount) balls; run when a table is built.
    static void CheckTableCapacity(const PhyTableCandidateCounts& perBall);

    // Buffers, for tests and diagnostics. Transient: valid until the next run.
    static const Engine::NativeArray<PhyCheckCollideResult>& CheckBallCollideResults() {
        return _checkBallCollideResultArr;
    }
    static const Engine::NativeArray<PhyCheckCollideResult>& CheckBoundaryResults() { return _checkBoundaryResultArr; }
    static const Engine::NativeArray<PhyCheckCollideResult>& CheckCornerResults() { return _checkCornerResultArr; }
    static const Engine::NativeArray<PhyInHoleResult>& InHoleResults() { return _ballInHoleResultArr; }
    static const Engine::NativeArray<PhyJobBallMoveData>& BallMoveData() { return _ballMoveDataArr; }
    static int CheckBallCollideCapacity() { return _checkBallCollideDataArr.Length(); }
    static int CheckBoundaryCapacity() { return _checkBoundaryCollideDataArr.Length(); }
    static int CheckCornerCapacity() { return _checkCornerDataArr.Length(); }
    static int InHoleCapacity() { return _ballInHoleDataArr.Length(); }
    static int BallMoveCapacity() { return _ballMoveDataArr.Length(); }

private:
    static void RunContactTests(bool pairs, bool desk);
    template <class Span>
    static void DeliverInHole(Span ballListeners, float dt, const JobBallInHoleEvent& callback);
    template <class Span>
    static void MoveAll(Span ballListeners, float dt, bool needRotInf);
    template <class Span>
    static void Deliver(std::span<const PhyInHoleResult> results, Span ballListeners,
                        const JobBallInHoleEvent& callback);

    static inline Engine::NativeArray<PhyJobBallMoveData> _ballMoveDataArr;
    static inline Engine::NativeArray<PhyCheckBallCollideData> _checkBallCollideDataArr;
    static inline Engine::NativeArray<PhyCheckCollideResult> _checkBallCollideResultArr;
    static inline Engine::NativeArray<PhyCheckBoundaryData> _checkBoundaryCollideDataArr;
    static inline Engine::NativeArray<PhyCheckCollideResult> _checkBoundaryResultArr;
    static inline Engine::NativeArray<PhyCheckCornerData> _checkCornerDataArr;
    static inline Engine::NativeArray<PhyCheckCollideResult> _checkCornerResultArr;
    static inline Engine::NativeArray<PhyInholeData> _ballInHoleDataArr;
    static inline Engine::NativeArray<PhyInHoleResult> _ballInHoleResultArr;
    static inline Engine::NativeArray<PhyBallCollideResult> _collideResultArr;
    static inline Engine::NativeArray<PhyBoundaryCollideResult> _collideBoundaryResultArr;
    static inline Engine::NativeArray<PhyCornerCollideResult> _collideCornerResultArr;
    static inline Engine::NativeArray<float3> _tableArea;

    static inline int _putMoveBallCount = 0;
    static inline int _putCheckBallCollideCount = 0;
    static inline int _putCheckBoundaryCount = 0;
    static inline int _putCheckCornerCount = 0;
    static inline int _putInHoleCount = 0;
    static inline int _maxBallCount = 0;
    static inline int _maxPocketCount = 0;
    static inline bool _hasAllocated = false;
};

} // namespace Voru::Core::Physics
