#pragma once

// The sphere a Rigidbody collides with. Disabling the component switches its
// collisions off; the body still falls.

#include "platform/engine/Component.h"

namespace Engine {

class SphereCollider : public Component {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_) : radius(radius_) {}
    SphereCollider(const SphereCollider&) = default;
    float radius = 0.5f; // world units
};

} // namespace Engine
