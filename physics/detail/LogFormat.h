#pragma once

// Text forms of values in the physics logs: vectors as "(x, y, z)" with a fixed
// number of decimals ("f7", "f9"). Only called with logging on.

#include <cstdio>
#include <string>

#include "platform/math/Math.h"

namespace Voru::Core::Physics::detail {

inline std::string Fixed(float v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

inline std::string Fixed(Engine::float2 v, int decimals) {
    return "(" + Fixed(v.x, decimals) + ", " + Fixed(v.y, decimals) + ")";
}

inline std::string Fixed(Engine::float3 v, int decimals) {
    return "(" + Fixed(v.x, decimals) + ", " + Fixed(v.y, decimals) + ", " + Fixed(v.z, decimals) + ")";
}

inline std::string Fixed(Engine::quaternion q, int decimals) {
    return "(" + Fixed(q.x, decimals) + ", " + Fixed(q.y, decimals) + ", " + Fixed(q.z, decimals) + ", " +
           Fixed(q.w, decimals) + ")";
}

// The nine-decimal form the contact and step traces use.
inline std::string F9(float v) {
    return Fixed(v, 9);
}
inline std::string F9(Engine::float2 v) {
    return Fixed(v, 9);
}
inline std::string F9(Engine::float3 v) {
    return Fixed(v, 9);
}

inline const char* Bool(bool b) {
    return b ? "True" : "False";
}

} // namespace Voru::Core::Physics::detail
