/*
 * Holds four floats that all start at zero, so a default instance is not the identity rotation (0,
 * 0, 0, 1), and pairs each with its text name in Members().
 */
#pragma once

// A rotation of a stored table layout.

#include <tuple>

#include "platform/engine/Members.h"

struct MapQuaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    MapQuaternion() = default;
    MapQuaternion(float tx, float ty, float tz, float tw) : x(tx), y(ty), z(tz), w(tw) {}
    bool operator==(const MapQuaternion&) const = default;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("x", &MapQuaternion::x), Engine::Member("y", &MapQuaternion::y),
                               Engine::Member("z", &MapQuaternion::z), Engine::Member("w", &MapQuaternion::w));
    }
};
