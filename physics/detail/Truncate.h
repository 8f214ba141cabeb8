#pragma once

// Truncation at the current physics version, for the physics singleton's own steps.
// Internal to physics/.

#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"

namespace Voru::Core::Physics::detail {

inline float T(float f) {
    return MathHelper::FixFloat(f, PhysicsStaticParams::PhysicsVersion);
}
inline Engine::float2 T(Engine::float2 v) {
    return MathHelper::FloatTruncation(v, PhysicsStaticParams::PhysicsVersion);
}
inline Engine::float3 T(Engine::float3 v) {
    return MathHelper::FloatTruncation(v, PhysicsStaticParams::PhysicsVersion);
}

} // namespace Voru::Core::Physics::detail
