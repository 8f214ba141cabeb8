#pragma once

// The placement scene's rack: spawns the balls once from their templates (barriers
// from the barrier prefab), loads the table, and racks them.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "playback/Ball.h"

class GameTestManager : public Engine::Component {
public:
    using Ball = BallVoru::Mechanics::Ball;

    // Ball templates, set in the scene.
    std::vector<Engine::GameObject*> ballObject;
    std::vector<Engine::Ref<Ball>> balls;
    Engine::Transform* ballsRoot = nullptr;
    std::vector<Engine::quaternion> _quaternions;
    std::vector<Engine::float3> _positions;
    std::vector<Engine::float2> _delta;

    // Spawns the balls on the first call only; later calls re-allocate the work arrays
    // and reload the scene objects but keep and do not re-rack the balls. A count
    // below 1, commonBallCount above ballCount or above the templates is an error and
    // nothing is spawned.
    void Init(int ballCount, int commonBallCount, const std::string& ground, const std::string& table);
    void SetBallsPosition();

    static constexpr const char* BarrierPrefab = "Assets/External/Prefabs/EightBallGame/Ball_Barrier";

private:
    void LoadSceneObj(const std::string& ground, const std::string& table);
};
