/*
 * Widens a float vector to doubles component by component; a later change of PhysicsVersion leaves
 * points already built as they are.
 */
#include "physics/table/JsonVector3.h"

#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"

namespace Voru::Core::Physics {

JsonVector3::JsonVector3(Engine::float3 v)
    : x(MathHelper::FixFloatToDouble(v.x, PhysicsStaticParams::PhysicsVersion)),
      y(MathHelper::FixFloatToDouble(v.y, PhysicsStaticParams::PhysicsVersion)),
      z(MathHelper::FixFloatToDouble(v.z, PhysicsStaticParams::PhysicsVersion)) {}

} // namespace Voru::Core::Physics
