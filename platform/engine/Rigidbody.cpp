/*
 * Ties a body's lifetime to its registration, made in both constructors and undone in the
 * destructor, and passes its position through to the transform.
 */
#include "platform/engine/Rigidbody.h"

#include "platform/engine/Transform.h"

namespace Engine {

Rigidbody::Rigidbody() {
    detail::RegisterBody(this);
}

// onCollision is not copied, so the new body starts without the other's handlers.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), velocity(other.velocity), angularVelocity(other.angularVelocity),
      isKinematic(other.isKinematic), mass(other.mass) {
    detail::RegisterBody(this);
}

Rigidbody::~Rigidbody() {
    detail::UnregisterBody(this);
}

float3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::SetPosition(float3 p) {
    transform().SetPosition(p);
}

} // namespace Engine
