#pragma once

// Routines on a shape's local frame (its world position o, unit axes right, up, forward
// and world scale s). Nothing in the game calls them yet.

#include "platform/math/Math.h"

namespace Engine {
class Transform;
}

namespace BallVoru::Mechanics {

struct Geometry {
    using float3 = Engine::float3;
    static float3 GetLocalPosition(float3 wordPosition, const Engine::Transform& shape);
    static float3 GetWordPosition(float3 localPosition, const Engine::Transform& shape);
    static bool SphereInCube(float3 position, float radius, const Engine::Transform& cube);
    static bool CircleInSquare(float3 position, float radius, const Engine::Transform& cube);
    static float3 ClampPositionInCube(float3 position, float radius, const Engine::Transform& cube);
    static float3 getPerpendicularToVector(float3 vector, float3 origin);
};

} // namespace BallVoru::Mechanics
