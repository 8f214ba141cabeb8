#pragma once

// A rigid body on a scene object, stepped by PhysicsWorld. Its position is the
// object's world position (reading or writing one is reading or writing the other).
// A kinematic body is never moved by the world. Collisions are reported only while
// the object also has an enabled SphereCollider.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PhysicsWorld.h"

namespace Engine {

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float3 position() const;
    void SetPosition(float3 p);

    float3 velocity;        // units per second
    float3 angularVelocity; // as set by the caller; turns the object by |w| degrees per second
    bool isKinematic = true;
    float mass = 1.0f;

    // Raised inside a step for each static plane the body touches.
    Event<const Collision&> onCollision;
};

} // namespace Engine
