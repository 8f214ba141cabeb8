#pragma once

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// A point of the table layout text, in table units (y is height).
struct JsonVector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    JsonVector3() = default;
    JsonVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // Stores each component through FixFloatToDouble with the current PhysicsVersion,
    // so that a layout written from the scene reads back to the same floats.
    explicit JsonVector3(Engine::float3 v);

    // (x, z)
    Engine::float2 ToFloat2() const { return {static_cast<float>(x), static_cast<float>(z)}; }
    Engine::float3 ToFloat3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    Engine::float2 ToVector2() const { return ToFloat2(); }
    Engine::float3 ToVector3() const { return ToFloat3(); }
    JsonVector3 Clone() const { return *this; }
};

} // namespace Voru::Core::Physics
