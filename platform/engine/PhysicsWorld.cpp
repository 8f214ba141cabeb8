/*
 * Moves registered bodies in fixed steps and casts rays, all on one process-wide state.
 * AdvancePhysics turns frame time into whole steps, Simulate picks the bodies that take part, and
 * StepBody integrates each one and pushes its sphere out of the planes. StepBody and Raycast both
 * ask InHole whether the point they reached is open. The state has no lock, so calls must not
 * overlap across threads.
 */
#include "platform/engine/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

struct WorldState {
    float3 gravity{0.0f, -9.81f, 0.0f};
    float fixedDeltaTime = 0.02f;
    bool autoSimulation = true;
    // Frame time in seconds that has not yet been turned into steps.
    float accumulator = 0.0f;
    std::int64_t steps = 0;
    std::vector<Rigidbody*> bodies;
    struct Entry {
        int id;
        StaticPlane plane;
    };
    std::vector<Entry> planes;
    // Raised before use, so the first plane gets id 1 and removing a plane does not free its id.
    int lastPlaneId = 0;
};

WorldState& State() {
    static WorldState s;
    return s;
}

// A point on the plane inside one of its holes.
bool InHole(const StaticPlane& plane, float3 p) {
    for (const StaticPlane::Hole& h : plane.holes) {
        // Dropping the part along the normal leaves the distance within the plane, which needs a
        // unit normal. The rim itself is solid: with radius 2, a point 1.9 away is in the hole and
        // one exactly 2 away is not.
        float3 d = p - h.center;
        d = d - plane.normal * dot(d, plane.normal);
        if (dot(d, d) < h.radius * h.radius)
            return true;
    }
    return false;
}

void StepBody(Rigidbody& body, float step) {
    WorldState& s = State();
    // Velocity changes before position, so the move uses the new speed: from rest, default gravity
    // over 0.02 s gives -0.1962 and a drop of 0.003924.
    body.velocity += s.gravity * step;
    const float3 start = body.position();
    float3 p = start + body.velocity * step;
    const float turn = length(body.angularVelocity) * step;
    if (turn > 0.0f) {
        const float3 axis = normalizesafe(body.angularVelocity);
        // The turn is in degrees, while the quaternion needs half of it in radians: a speed of 90
        // over 0.02 s turns 1.8 degrees, so half is 0.9 degrees.
        const float half = turn * 0.5f * 0.017453292f;
        const float sn = static_cast<float>(std::sin(static_cast<double>(half)));
        const quaternion q{axis.x * sn, axis.y * sn, axis.z * sn,
                           static_cast<float>(std::cos(static_cast<double>(half)))};
        Transform& t = body.transform();
        t.SetRotation(normalize(mul(q, t.rotation())));
    }
    SphereCollider* collider = body.GetComponent<SphereCollider>();
    if (collider && collider->isActiveAndEnabled()) {
        const float r = collider->radius;
        for (const WorldState::Entry& e : s.planes) {
            const StaticPlane& plane = e.plane;
            const float d0 = dot(start - plane.point, plane.normal);
            const float d1 = dot(p - plane.point, plane.normal);
            // Touching at the end of the step, or swept through the plane from its front.
            float3 centre = p;
            // Distances are signed along the normal. A sphere that ends clear in front, or began
            // wholly behind, is skipped, so planes stop bodies from the front only.
            if (d1 >= r || d0 < -r)
                continue;
            if (d0 >= r) {
                // Fraction of the step at which the sphere first touches: r 0.5, d0 1.5 and d1
                // -0.5 give 0.5. The hole test then uses the crossing point, not the end point
                // behind the plane.
                const float t = (d0 - r) / (d0 - d1);
                centre = start + (p - start) * t;
            } else if (d1 < -r) {
                continue; // started inside the slab and left through the back
            }
            const float3 contact = centre - plane.normal * dot(centre - plane.point, plane.normal);
            if (InHole(plane, contact))
                continue;
            // Puts the centre exactly r in front of the plane; below, only the inward part of the
            // velocity is removed, so sliding along the plane goes on.
            p += plane.normal * (r - d1);
            const float vn = dot(body.velocity, plane.normal);
            if (vn < 0.0f)
                body.velocity -= plane.normal * vn;
            // Stored before the handler runs so that it sees the corrected position, then read
            // back because the handler may have moved the body.
            body.SetPosition(p);
            body.onCollision.Invoke(Collision{contact, plane.normal, plane.layer});
            p = body.position();
        }
    }
    body.SetPosition(p);
}

} // namespace

float3 PhysicsWorld::gravity() {
    return State().gravity;
}
void PhysicsWorld::SetGravity(float3 g) {
    State().gravity = g;
}
float PhysicsWorld::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void PhysicsWorld::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0.0f))
        throw std::invalid_argument("PhysicsWorld fixedDeltaTime must be above 0 seconds");
    State().fixedDeltaTime = seconds;
}
bool PhysicsWorld::autoSimulation() {
    return State().autoSimulation;
}
void PhysicsWorld::SetAutoSimulation(bool on) {
    State().autoSimulation = on;
    // Time gathered before the switch is dropped, so turning stepping back on causes no burst of
    // steps.
    State().accumulator = 0.0f;
}

void PhysicsWorld::Simulate(float step) {
    WorldState& s = State();
    ++s.steps;
    // A collision handler may add or remove bodies: step a snapshot, skipping the removed.
    const std::vector<Rigidbody*> snapshot = s.bodies;
    for (Rigidbody* body : snapshot) {
        if (std::find(s.bodies.begin(), s.bodies.end(), body) == s.bodies.end())
            continue;
        if (body->isKinematic || !body->isActiveAndEnabled())
            continue;
        StepBody(*body, step);
    }
}

std::int64_t PhysicsWorld::stepCount() {
    return State().steps;
}

bool PhysicsWorld::Raycast(float3 origin, float3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    for (const WorldState::Entry& e : State().planes) {
        const StaticPlane& plane = e.plane;
        if ((layerMask & (1 << plane.layer)) == 0)
            continue;
        const float denom = dot(direction, plane.normal);
        if (denom == 0.0f)
            continue;
        // Distance along the ray: from height 2 straight down to a plane at 0, -2 / -1 gives 2.
        // Negative values lie behind the origin, and on a tie the plane added earlier wins.
        const float t = dot(plane.point - origin, plane.normal) / denom;
        if (t < 0.0f || t > maxDistance || (found && t >= hit.distance))
            continue;
        const float3 point = origin + direction * t;
        if (InHole(plane, point))
            continue;
        // The normal is turned to face the ray's origin, so planes are hit from both sides. The
        // caller's hit stays untouched when nothing is found.
        hit = RaycastHit{point, denom < 0.0f ? plane.normal : -plane.normal, t, plane.layer};
        found = true;
    }
    return found;
}

int PhysicsWorld::AddStaticPlane(StaticPlane plane) {
    WorldState& s = State();
    s.planes.push_back({++s.lastPlaneId, std::move(plane)});
    return s.lastPlaneId;
}

void PhysicsWorld::RemoveStaticPlane(int id) {
    auto& planes = State().planes;
    planes.erase(std::remove_if(planes.begin(), planes.end(), [id](const WorldState::Entry& e) { return e.id == id; }),
                 planes.end());
}

const std::vector<Rigidbody*>& PhysicsWorld::bodies() {
    return State().bodies;
}

namespace detail {

void AdvancePhysics(float deltaTime) {
    WorldState& s = State();
    if (!s.autoSimulation)
        return;
    s.accumulator += deltaTime;
    // A 0.05 s frame at 0.02 s per step runs two steps and carries about 0.01 s over to the next
    // frame.
    for (int i = 0; i < PhysicsWorld::maxStepsPerFrame && s.accumulator >= s.fixedDeltaTime; ++i) {
        // Subtracted before the step, so a handler that clears the accumulator through
        // SetAutoSimulation also ends this loop.
        s.accumulator -= s.fixedDeltaTime;
        PhysicsWorld::Simulate(s.fixedDeltaTime);
    }
    if (s.accumulator >= s.fixedDeltaTime)
        s.accumulator = 0.0f; // too far behind: drop the rest rather than spiral
}

void RegisterBody(Rigidbody* body) {
    State().bodies.push_back(body);
}

void UnregisterBody(Rigidbody* body) {
    auto& b = State().bodies;
    b.erase(std::remove(b.begin(), b.end(), body), b.end());
}

// Restores the defaults and drops the planes but keeps the registered bodies. Plane ids start
// again from 1, so ids from before the reset must not be used.
void ResetPhysicsWorld() {
    WorldState& s = State();
    std::vector<Rigidbody*> bodies = std::move(s.bodies);
    s = WorldState{};
    s.bodies = std::move(bodies); // bodies unregister themselves when destroyed
}

} // namespace detail

} // namespace Engine
