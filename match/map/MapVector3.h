/*
 * Holds three floats that start at zero, compares them exactly component by component, and pairs
 * each with its text name in Members().
 */
#pragma once

// A position of a stored table layout.

#include <tuple>

#include "platform/engine/Members.h"

struct MapVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    MapVector3() = default;
    MapVector3(float tx, float ty, float tz) : x(tx), y(ty), z(tz) {}
    bool operator==(const MapVector3&) const = default;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("x", &MapVector3::x), Engine::Member("y", &MapVector3::y),
                               Engine::Member("z", &MapVector3::z));
    }
};
