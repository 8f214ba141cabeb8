#pragma once

// The sphere a Rigidbody collides with. Disabling the component switches its
// collisions off; the body still falls.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/PhysicMaterial.h"

namespace Engine {

class SphereCollider : public Component {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_) : radius(radius_) {}
    SphereCollider(const SphereCollider&) = default;
    float radius = 0.5f; // world units
    // The surface, shared by the colliders that use it; none by default.
    std::shared_ptr<PhysicMaterial> material;
};

} // namespace Engine
