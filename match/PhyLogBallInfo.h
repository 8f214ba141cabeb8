#pragma once

// One ball of a logged shot: its id, physics position and rotation. JSON keys in
// member order: ID, pos {x, y, z}, rot {value {x, y, z, w}}; floats in their shortest
// exact form.

#include <cstdint>
#include <tuple>

#include "platform/engine/Members.h"

struct PhyLogBallInfo {
    struct Vector3 {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        static constexpr auto Members() {
            return std::make_tuple(Engine::Member("x", &Vector3::x), Engine::Member("y", &Vector3::y),
                                   Engine::Member("z", &Vector3::z));
        }
    };
    struct Quaternion {
        struct Value {
            float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
            static constexpr auto Members() {
                return std::make_tuple(Engine::Member("x", &Value::x), Engine::Member("y", &Value::y),
                                       Engine::Member("z", &Value::z), Engine::Member("w", &Value::w));
            }
        } value;
        static constexpr auto Members() { return std::make_tuple(Engine::Member("value", &Quaternion::value)); }
    };

    std::int32_t ID = 0;
    Vector3 pos;
    Quaternion rot;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &PhyLogBallInfo::ID), Engine::Member("pos", &PhyLogBallInfo::pos),
                               Engine::Member("rot", &PhyLogBallInfo::rot));
    }
};
