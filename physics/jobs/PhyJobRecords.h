#pragma once

// The plain records of the batch collision module: candidate contacts, ball
// motions and their results, laid out field by field as the batch buffers hold them.
// Table-plane points (float2) hold (x, z); an "index" is a list index of the
// simulator's not-in-hole list, an "id" a ball id. All records are zero-filled when
// their buffer is allocated.

#include <cstdint>
#include <type_traits>

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

enum class PhyCheckCollideType : int32_t {
    Ball = 1,
    Boundary = 2,
    Corner = 3,
    InBoundary = 4,
};

struct PhyCheckBallCollideData {
    Engine::float3 Pos1;
    Engine::float3 Pos2;
    Engine::float3 V1;
    Engine::float3 V2;
    int32_t Id1 = 0;
    int32_t Id2 = 0;
    int32_t Index1 = 0;
    int32_t Index2 = 0;
    float Dt = 0.0f;
};

struct PhyCheckBoundaryData {
    Engine::float3 Pos;
    Engine::float3 V;
    float Dt = 0.0f;
    Engine::float2 Dian1;
    Engine::float2 Dian2;
    int32_t BallId = 0;
    int32_t BallIndex = 0;
    int32_t BoundaryId = 0;
    bool IsOut = false; // true: outer cushion segment; false: pocket-jaw edge
};

struct PhyCheckCornerData {
    Engine::float3 V;
    Engine::float3 Pos;
    Engine::float2 CornerCenter;
    Engine::float2 CornerPos1; // edge vectors at the corner; carried, not read by the test
    Engine::float2 CornerPos2;
    int32_t CornerId = 0;
    float Dt = 0.0f;
    int32_t BallId = 0;
    int32_t BallIndex = 0;
};

// A cushion segment dian1 -> dian2 with what the cushion test forms from it alone: s =
// dian2 - dian1, s2 = lengthsq(s) and len = sqrt(s2) (PhyCushionSegmentOf).
struct PhyCushionSegment {
    Engine::float2 dian1;
    Engine::float2 dian2;
    Engine::float2 s;
    float s2 = 0.0f;
    float len = 0.0f;
};

struct PhyCheckCollideResult {
    bool HasCollide = false;
    float CollideTime = 0.0f; // seconds from the step start; may be negative for an overlap
    int32_t BallIndex1 = 0;
    int32_t BallIndex2 = 0; // pair results only; cushion and corner results leave it as it was
    int32_t BallId = 0;
    int32_t TargetId = 0; // second ball id, or the contact id of the cushion, corner or jaw edge
    PhyCheckCollideType Type = PhyCheckCollideType::Ball;
};

struct PhyInholeData {
    int32_t BallId = 0;
    int32_t BallIndex = 0;
    int32_t PocketIndex = 0;
    Engine::float3 HoleCenter;
    float HoleRadius = 0.0f;
    Engine::float3 Pos;
    Engine::float3 V;
};

struct PhyInHoleResult {
    Engine::float3 Pos;
    bool InHole = false;
    int32_t BallId = 0;
    int32_t BallIndex = 0;
    int32_t PocketIndex = 0;
    float InHoleTime = 0.0f;
};

struct PhyJobBallMoveData {
    int32_t ID = 0;
    Engine::float3 Pos;
    Engine::float3 V;
    Engine::float3 W; // degrees per second
    Engine::quaternion Rot;
    float MoveDis = 0.0f; // 0 when added; the distance moved after the step
};

struct PhyBallCollideResult {
    Engine::float3 Pos1;
    Engine::float3 Pos2;
    Engine::float3 V1;
    Engine::float3 V2;
    Engine::float3 W1;
    Engine::float3 W2;
    Engine::quaternion Rot1;
    Engine::quaternion Rot2;
    int64_t randSeed = 0;
    float MoveDis1 = 0.0f;
    float MoveDis2 = 0.0f;
};

struct PhyBoundaryCollideResult {
    Engine::float3 Pos;
    Engine::float3 V;
    Engine::float3 W;
    Engine::quaternion Rot;
    int64_t randSeed = 0;
    float MoveDis = 0.0f;
};

struct PhyCornerCollideResult {
    Engine::float3 Pos;
    Engine::float3 V;
    Engine::float3 W;
    Engine::quaternion Rot;
    int64_t randSeed = 0;
    float MoveDis = 0.0f;
};

// The buffers are zero-filled raw storage: every record must be a plain value.
static_assert(std::is_trivially_copyable_v<PhyCheckBallCollideData>);
static_assert(std::is_trivially_copyable_v<PhyCheckBoundaryData>);
static_assert(std::is_trivially_copyable_v<PhyCheckCornerData>);
static_assert(std::is_trivially_copyable_v<PhyCheckCollideResult>);
static_assert(std::is_trivially_copyable_v<PhyCushionSegment>);
static_assert(std::is_trivially_copyable_v<PhyInholeData>);
static_assert(std::is_trivially_copyable_v<PhyInHoleResult>);
static_assert(std::is_trivially_copyable_v<PhyJobBallMoveData>);
static_assert(std::is_trivially_copyable_v<PhyBallCollideResult>);
static_assert(sizeof(PhyCheckCollideType) == 4);

} // namespace Voru::Core::Physics
