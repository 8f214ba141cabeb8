#pragma once

// The engine's own rigid-body physics, as small as the ball views' pocket drop needs:
// global gravity, spheres that fall under it and rest on static planes, one fixed step
// at a time, and ray casts against the planes by layer. Nothing here is deterministic
// game physics; the table's ball physics lives elsewhere and never reads this.
//
// Static planes may have circular holes (the pockets in the table surface): a body or
// a ray inside a hole's circle passes through the plane.
//
// Stepping: while autoSimulation is on, the runtime runs whole fixed steps of
// fixedDeltaTime at the start of each frame's updates, catching up on the frame time
// (at most maxStepsPerFrame per frame). With it off, only Simulate steps.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace Engine {

class Rigidbody;

struct RaycastHit {
    float3 point;
    float3 normal;
    float distance = 0.0f;
    int layer = 0;
};

// What a body touched in a step; passed to Rigidbody::onCollision.
struct Collision {
    float3 point;
    float3 normal;
    int layer = 0;
};

struct StaticPlane {
    struct Hole {
        float3 center; // on the plane
        float radius = 0.0f;
    };
    float3 point;
    float3 normal{0.0f, 1.0f, 0.0f}; // unit
    int layer = 0;                   // 0..31
    std::vector<Hole> holes;
};

class PhysicsWorld {
public:
    static float3 gravity();
    static void SetGravity(float3 g);
    // Seconds per fixed step; values <= 0 are refused (std::invalid_argument).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    static constexpr int maxStepsPerFrame = 8;

    // One step of step seconds for every body that is active, enabled and not kinematic.
    static void Simulate(float step);
    // Steps run so far (inspectable by tests).
    static std::int64_t stepCount();

    // Nearest hit of the ray within maxDistance against the planes whose layer is in
    // layerMask (bit 1 << layer). direction must be a unit vector.
    static bool Raycast(float3 origin, float3 direction, RaycastHit& hit, float maxDistance, int layerMask);

    // Returns an id for RemoveStaticPlane.
    static int AddStaticPlane(StaticPlane plane);
    static void RemoveStaticPlane(int id);
    static const std::vector<Rigidbody*>& bodies();
};

namespace detail {
// Called by the runtime and by Rigidbody only.
void AdvancePhysics(float deltaTime);
void RegisterBody(Rigidbody* body);
void UnregisterBody(Rigidbody* body);
void ResetPhysicsWorld();
} // namespace detail

} // namespace Engine
