/*
 * Copies the pocket bounciness constant into the collider's material at start; without a collider
 * or material it does nothing.
 */
#include "match/PocketBouncinessHelper.h"

#include "physics/PhysicsStaticParams.h"
#include "platform/engine/SphereCollider.h"

void PocketBouncinessHelper::Start() {
    auto* collider = GetComponent<Engine::SphereCollider>();
    if (collider && collider->material)
        collider->material->bounciness = Voru::Core::Physics::PhysicsStaticParams::PocketBounciness;
}
