/*
 * Prepares the layout editor's scene and keeps its balls in legal places. InitData loads the table
 * layouts and sets the ball sizes, and InitScene then racks the balls and picks the table's
 * permitted area; the placement checks read both, so these two come first. CheckBallPos sends each
 * ball on the table through ClampCircleInSpace, which moves it inside the area and asks
 * CheckPlaceCanPutABall whether the spot is free. A zero vector is the sign that no place was
 * found.
 */
#include "match/map/MapEditorUtils.h"

#include <cmath>
#include <string>

#include "match/map/GameTestManager.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "resources/ResourcesManager.h"

using Engine::float3;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Physics::TableDataController;

namespace {

float Fix(float f) {
    return MathHelper::FixFloat(f, PhysicsStaticParams::PhysicsVersion);
}

bool Finite(float3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// q lies on the inner side of the edge a -> b.
bool InsideEdge(float3 q, float3 a, float3 b) {
    // The sign fixes the winding of the area. For an edge running along +x, a point at smaller z
    // gives a positive value and counts as inside; a point on the line gives 0 and does not.
    return (a.z - q.z) * (b.x - q.x) - (a.x - q.x) * (b.z - q.z) > 0;
}

} // namespace

void MapEditorUtils::InitData() {
    std::string text = ResourcesManager::GetLocalTableConfig();
    if (text.empty()) {
        Engine::Debug::LogWarning(
            "[MapEditorUtils] the local table configuration is empty; the layouts read before stay");
    } else {
        // A configuration that fails to parse is logged and the method goes on, so the ball sizes
        // below are set either way.
        try {
            TableDataController::TableConfigStr(text);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[MapEditorUtils] table configuration: ") + e.what());
        }
    }
    float radius = 0.03429f;
    PhysicsStaticParams::BallRadius = radius;
    PhysicsStaticParams::r_2 = Fix(0.0011758042f);
    // The square of a full diameter, 4 * 0.03429^2 = about 0.0047032: two centres closer than this
    // overlap. It passes through Fix like the distances compared with it.
    PhysicsStaticParams::d_2 = Fix(4 * (radius * radius));
}

void MapEditorUtils::InitScene(int ballCount, int commonBallCount, const std::string& groundMat,
                               const std::string& tableName) {
    Engine::GameObject* mechanics = Engine::GameObject::Find("Mechanics");
    GameTestManager* manager = mechanics ? mechanics->GetComponent<GameTestManager>() : nullptr;
    if (!manager) {
        Engine::Debug::LogError("[MapEditorUtils] InitScene: no GameTestManager on \"Mechanics\"");
        return;
    }
    // A count below 1 becomes a rack of 16. The list copied next is whatever the manager holds
    // afterwards, which after a refused or repeated Init is the earlier rack.
    manager->Init(ballCount < 1 ? 16 : ballCount, commonBallCount, groundMat, tableName);
    balls = manager->balls;
    if (!balls.empty())
        if (Ball* cue = balls[0].Get())
            if (Engine::Transform* marker = cue->transform().Find("QuadAreaMarker"))
                marker->gameObject()->SetActive(false);

    const std::string name = tableName.empty() ? "Pre_Table_Gen_Classic_01" : tableName;
    const Voru::Core::Physics::TableData* found = nullptr;
    // The loop runs on after a match, so the last row with this name wins. If none matches, the
    // permitted area read before stays in force.
    for (const auto& row : TableDataController::TableConfigData.TableDatas)
        if (row.TablePrefabName == name)
            found = &row;
    if (found) {
        PermittedArea.clear();
        for (const auto& p : found->PermittedArea)
            PermittedArea.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    }
}

std::vector<float3> MapEditorUtils::GenerateRamdomBallEulerRotArray(int ballCount) {
    std::vector<float3> out;
    for (int i = 0; i < ballCount; ++i) {
        float x = static_cast<float>(Engine::Random::Range(0, 360));
        float y = static_cast<float>(Engine::Random::Range(0, 360));
        float z = static_cast<float>(Engine::Random::Range(0, 360));
        out.push_back({x, y, z});
    }
    return out;
}

void MapEditorUtils::SetBallsPostionFromConfig(std::span<const MapBallInfo> info) {
    if (info.size() > balls.size())
        Engine::Debug::LogWarning("[MapEditorUtils] the layout has " + std::to_string(info.size()) +
                                  " balls, the rack " + std::to_string(balls.size()) + ": the rest are ignored");
    // Layout entries are matched to balls by index, not by ID. Balls beyond the end of a shorter
    // layout keep their place, and an empty entry in the rack is skipped.
    for (size_t i = 0; i < info.size() && i < balls.size(); ++i) {
        Ball* ball = balls[i].Get();
        if (!ball)
            continue;
        const MapBallInfo& b = info[i];
        ball->transform().SetLocalPosition({b.Pos.x, b.Pos.y, b.Pos.z});
        ball->transform().SetLocalRotation({b.Rot.x, b.Rot.y, b.Rot.z, b.Rot.w});
        ball->SetInPocket(b.InPocket != -1);
    }
}

bool MapEditorUtils::CheckBallPos() {
    // Pocketed balls are left out, so they are neither moved nor counted as obstacles.
    std::vector<Ball*> onTable;
    for (const auto& ref : balls)
        if (Ball* b = ref.Get(); b && !b->inPocket())
            onTable.push_back(b);
    for (Ball* ball : onTable) {
        float3 p = ball->transform().localPosition();
        float3 v = ClampCircleInSpace(ball->id, p, PermittedArea, onTable);
        // A squared distance of 1e-10 is a shift of 0.00001 units; anything smaller counts as
        // already in place and avoids rewriting the transform.
        if (Engine::lengthsq(v - p) < 1e-10f)
            continue;
        // The first ball without a place ends the check, and balls corrected before it stay where
        // they were moved.
        if (Engine::lengthsq(v) < 1e-10f)
            return false;
        // Written at once, because the balls still to come are tested against this ball's
        // transform and must see its new position.
        ball->transform().SetLocalPosition(v);
        Engine::Debug::Log("已修正贴边球，ID:" + std::to_string(ball->id));
    }
    return true;
}

float3 MapEditorUtils::ClampCircleInSpace(int id, float3 p, std::span<const float3> v,
                                          std::span<Ball* const> notInHoleList) {
    // Fewer than three vertices make no area to clamp into.
    if (v.size() < 3) {
        Engine::Debug::LogError("ClampCircleInSpace wrong vertexs");
        return {};
    }
    const float r_2 = PhysicsStaticParams::r_2;
    const float R = PhysicsStaticParams::BallRadius;
    const size_t n = v.size();
    float3 candidate = p;
    if (!MathHelper::IsCircleInPolygon(p, v, r_2)) {
        size_t best = 0;
        // Finds the edge nearest to the ball; on a tie the earlier edge is kept, since a later one
        // has to be strictly closer. The modulo joins the last vertex to the first.
        float bestD = MathHelper::DisSqrPoint2Segment(p, v[0], v[1 % n]);
        for (size_t i = 1; i < n; ++i) {
            float d = MathHelper::DisSqrPoint2Segment(p, v[i], v[(i + 1) % n]);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        // The nearest edge is b to c, with a and d the vertices on either side. In a four-cornered
        // area with best = 0 they are v[3], v[0], v[1] and v[2]; adding n before subtracting 1
        // keeps the unsigned index from wrapping.
        float3 a = v[(best + n - 1) % n], b = v[best], c = v[(best + 1) % n], d = v[(best + 2) % n];
        // First the ball is set against the nearest edge alone. If that puts it over or within a
        // radius of the previous edge, it is fitted into the corner at b instead, and failing that
        // the same test on the next edge uses the corner at c.
        candidate = MathHelper::ClampCircle2Line(p, b, c, R);
        if (!InsideEdge(candidate, a, b) || MathHelper::DisSqrPoint2Segment(candidate, a, b) < r_2)
            candidate = MathHelper::ClampCircleBetweenTwoLines(a, b, c, R);
        else if (!InsideEdge(candidate, c, d) || MathHelper::DisSqrPoint2Segment(candidate, c, d) < r_2)
            candidate = MathHelper::ClampCircleBetweenTwoLines(b, c, d, R);
        // Collinear corner lines have no touching circle.
        if (!Finite(candidate)) {
            Engine::Debug::LogError("ClampCircleInSpace wrong vertexs");
            return {};
        }
    }
    // One candidate is tried: if another ball occupies it, no other spot is searched for and the
    // zero vector is returned.
    return CheckPlaceCanPutABall(id, candidate, notInHoleList) ? candidate : float3{};
}

bool MapEditorUtils::CheckPlaceCanPutABall(int id, float3 v3, std::span<Ball* const> notInHoleList) {
    for (Ball* other : notInHoleList) {
        // The ball being placed is in the list itself and would otherwise collide with its own old
        // position.
        if (!other || other->id == id)
            continue;
        float3 b = other->transform().localPosition();
        float dx = b.x - v3.x, dy = b.y - v3.y, dz = b.z - v3.z;
        float d2 = Fix(dx * dx + dy * dy + dz * dz);
        // Strictly less, so balls that just touch are allowed. The distance includes y, unlike the
        // one in FixBallPos.
        if (d2 < PhysicsStaticParams::d_2) {
            Engine::Debug::LogError("Balls illegal! id1:" + std::to_string(id) + "  id2:" + std::to_string(other->id));
            return false;
        }
    }
    return true;
}

float3 MapEditorUtils::FixBallPos(float3 mainBall, float3 fixedBall) {
    float dx = mainBall.x - fixedBall.x, dz = mainBall.z - fixedBall.z;
    float d2 = Fix(dx * dx + dz * dz);
    // Far enough apart already: x and z are kept, but the height is still set to 0.
    if (d2 >= PhysicsStaticParams::d_2)
        return {fixedBall.x, 0, fixedBall.z};
    float3 dir{fixedBall.x - mainBall.x, 0, fixedBall.z - mainBall.z};
    float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // Coincident centres: push along +x, never a NaN direction.
    float3 unit = len < MathHelper::eps ? float3{1, 0, 0} : float3{dir.x / len, 0, dir.z / len};
    // A diameter plus a margin of 0.001, 0.06958 in all, so that the result stays clear of the
    // overlap limit. With mainBall at the origin and fixedBall at x = 0.03, z = 0.04, the
    // direction is (0.6, 0.8) and the ball ends at x = 0.041748, z = 0.055664. Neither the
    // permitted area nor other balls are considered here.
    float s = 2 * PhysicsStaticParams::BallRadius + 0.001f;
    return {mainBall.x + unit.x * s, 0, mainBall.z + unit.z * s};
}
