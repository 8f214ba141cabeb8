/*
 * Builds a rack of ball views for the placement scene and sets them out. Init checks the counts,
 * sizes the work arrays, loads the scene objects, spawns the balls and finishes with
 * SetBallsPosition, which turns the triangle offsets into local positions. A ball's index in the
 * list is also its id, and both methods depend on that.
 */
#include "match/map/GameTestManager.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "resources/ResourcesManager.h"

using Engine::float2;
using Engine::float3;

namespace {

// The triangle's (row, column) offsets in ball units.
constexpr float2 kRack[15] = {{0, 0}, {1, -1}, {1, 1},  {2, -2}, {2, 0}, {2, 2}, {3, -3}, {3, -1},
                              {3, 1}, {3, 3},  {4, -4}, {4, -2}, {4, 0}, {4, 2}, {4, 4}};
constexpr float kRowStep = 0.059392024f; // 0.03429 * sqrt(3): rows of touching balls
// Neighbours in a row are two columns apart, so their centres lie 2 * 0.03429 = 0.06858 apart, one
// ball diameter.
constexpr float kColumnStep = 0.03429f;

} // namespace

void GameTestManager::Init(int ballCount, int commonBallCount, const std::string& ground, const std::string& table) {
    // Checked before anything is changed, so a refused call leaves the arrays and balls as they
    // were. The last test also keeps the template index in the spawn loop within ballObject.
    if (ballCount < 1 || commonBallCount < 0 || commonBallCount > ballCount ||
        commonBallCount > static_cast<int>(ballObject.size())) {
        Engine::Debug::LogError("[GameTestManager] Init: " + std::to_string(ballCount) + " balls with " +
                                std::to_string(commonBallCount) + " common ones and " +
                                std::to_string(ballObject.size()) + " templates cannot be racked");
        return;
    }
    // One entry fewer than the positions, because the cue ball has no place in the triangle: ball
    // k uses _delta[k - 1].
    _delta.assign(static_cast<size_t>(ballCount - 1), {});
    _positions.assign(static_cast<size_t>(ballCount), {});
    _quaternions.assign(static_cast<size_t>(ballCount), {});
    (void)ground;
    (void)table;
    LoadSceneObj("Mat_Ground_01", "Pre_Table_Gen_Classic_01");
    if (!balls.empty())
        return;

    // Ids below commonBallCount come from the templates, the rest from the barrier prefab. With 18
    // balls and 16 common ones, id 0 is the cue ball, 1 to 15 are common, and 16 and 17 are
    // barriers numbered -1.
    for (int i = 0; i < ballCount; ++i) {
        Ball* ball = nullptr;
        if (i < commonBallCount) {
            if (ballObject[static_cast<size_t>(i)])
                if (auto* go = Engine::GameObject::Instantiate(*ballObject[static_cast<size_t>(i)], ballsRoot))
                    ball = go->GetComponent<Ball>();
        } else if (auto* go = ResourcesManager::LoadAsset(BarrierPrefab)) {
            go->transform().SetParent(ballsRoot);
            ball = go->GetComponent<Ball>();
        }
        if (!ball) {
            Engine::Debug::LogError("[GameTestManager] ball " + std::to_string(i) + " has no ball view");
            // The empty entry holds the place, so the balls after it still sit at the index equal
            // to their id.
            balls.emplace_back();
            continue;
        }
        ball->id = i;
        if (i < commonBallCount) {
            ball->ballNumber = i;
            ball->type = i == 0 ? BallType::Cue : BallType::Common;
        } else {
            ball->ballNumber = -1;
            ball->type = BallType::Barrier;
        }
        ball->transform().SetLocalScale({1.24f, 1.24f, 1.24f});
        balls.emplace_back(ball);
    }
    SetBallsPosition();
}

void GameTestManager::SetBallsPosition() {
    const size_t n = _positions.size();
    // Before Init has sized the arrays there is no element 0 to write to below.
    if (n == 0)
        return;
    _quaternions[0] = Engine::quaternion{};
    for (size_t k = 1; k < n; ++k) {
        if (k <= 15) {
            // Ball 2 has the offset (1, -1), which gives x = 0.56 + 0.059392 = 0.619392 and z =
            // -0.03429. Balls past the fifteenth have no triangle slot and get the origin.
            float2 rc = kRack[k - 1];
            _delta[k - 1] = rc;
            _positions[k] = {0.56f + rc.x * kRowStep, 0, rc.y * kColumnStep};
        } else {
            _positions[k] = {};
        }
    }
    // Both bounds are needed: a later Init can resize the positions while the balls stay as first
    // spawned.
    for (size_t k = 0; k < balls.size() && k < n; ++k)
        if (Ball* ball = balls[k].Get())
            ball->transform().SetLocalPosition(k == 0 ? float3{-0.56f, 0, 0} : _positions[k]);
}

void GameTestManager::LoadSceneObj(const std::string& ground, const std::string& table) {
    if (auto* material = ResourcesManager::GetMaterial("Assets/Art/Art_scene/Stage/CommonItem/" + ground))
        if (auto* groundObj = Engine::GameObject::Find("Ground"))
            if (auto* renderer = groundObj->GetComponent<Engine::MeshRenderer>())
                renderer->SetSharedMaterial(material->material);
    if (auto* go = ResourcesManager::LoadAsset("Assets/Art/Art_scene/Prefabs/" + table)) {
        go->transform().SetLocalPosition({});
        go->transform().SetLocalRotation({});
    }
}
