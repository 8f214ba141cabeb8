#pragma once

// Placement tools for building a fixed layout on a test rack: applying a layout,
// clamping balls into the table's permitted area and refusing overlapping balls.

#include <span>
#include <string>
#include <vector>

#include "match/map/MapBallInfo.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "playback/Ball.h"

class MapEditorUtils {
public:
    using Ball = BallVoru::Mechanics::Ball;
    using float3 = Engine::float3;

    // The rack being edited (views that are destroyed read as none and are skipped).
    static inline std::vector<Engine::Ref<Ball>> balls;
    // The polygon balls may lie in.
    static inline std::vector<float3> PermittedArea;

    // The table layouts from the local configuration (an empty one keeps those already
    // read, with a warning), and the editor's ball size.
    static void InitData();
    // Racks ballCount balls (16 below 1) through the scene's test manager and takes the
    // permitted area of the table named tableName (default "Pre_Table_Gen_Classic_01").
    static void InitScene(int ballCount, int commonBallCount, const std::string& groundMat,
                          const std::string& tableName);
    // ballCount triples of whole degrees in 0..359 from the engine's random source.
    static std::vector<float3> GenerateRamdomBallEulerRotArray(int ballCount);
    // Entries beyond the rack are ignored with a warning.
    static void SetBallsPostionFromConfig(std::span<const MapBallInfo> info);
    // Clamps every ball on the table into the area; false at the first one that cannot
    // be placed (those before keep their corrections).
    static bool CheckBallPos();
    // The place for ball id at p inside the polygon, clear of the listed balls; the
    // zero vector when there is none (no polygon, an overlap, a degenerate corner).
    static float3 ClampCircleInSpace(int id, float3 p, std::span<const float3> vertexs,
                                     std::span<Ball* const> notInHoleList);
    // fixedBall pushed out of mainBall's reach in the table plane.
    static float3 FixBallPos(float3 mainBall, float3 fixedBall);

private:
    static bool CheckPlaceCanPutABall(int id, float3 v3, std::span<Ball* const> notInHoleList);
};
