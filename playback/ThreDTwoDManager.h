#pragma once

// The switch between the 3D and 2D looks of the table (namespace BallVoru). Init hands
// the ball views their light reference and initialises them, shows both hide lists and
// disables itself; nothing in the game calls it yet, nor uses the materials.

#include <vector>

#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Material;
class Transform;
} // namespace Engine

namespace BallVoru {

class ThreDTwoDManager : public Engine::Component {
public:
    Engine::GameObject* cueBallTargetngImage = nullptr;
    Engine::Transform* ballsConteyner = nullptr;
    std::vector<Engine::Transform*> balls;
    Engine::Material* balls3DMaterial = nullptr;
    Engine::Material* balls2DMaterial = nullptr;
    Engine::GameObject* ballChecker = nullptr;
    Engine::Material* ballChecker3DMaterial = nullptr;
    Engine::Material* ballChecker2DMaterial = nullptr;
    Engine::GameObject* hand = nullptr;
    Engine::Material* hand3DMaterial = nullptr;
    Engine::Material* hand2DMaterial = nullptr;
    Engine::GameObject* cue3D = nullptr;
    Engine::GameObject* cue2D = nullptr;
    std::vector<Engine::GameObject*> hideOn2D;
    std::vector<Engine::GameObject*> hideOn3D;

    void Init();
};

} // namespace BallVoru
