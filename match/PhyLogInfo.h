#pragma once

// One logged shot: the balls still on the table, the shot values, the time text, the
// seed and the physics constants line, enough to restore and replay the shot exactly.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "match/PhyLogBallInfo.h"
#include "physics/BallListener.h"
#include "platform/engine/Members.h"

struct PhyLogInfo {
    struct Vector2 {
        float x = 0.0f, y = 0.0f;
        static constexpr auto Members() {
            return std::make_tuple(Engine::Member("x", &Vector2::x), Engine::Member("y", &Vector2::y));
        }
    };

    std::vector<PhyLogBallInfo> ballList;
    float I = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    float phi = 0.0f;
    float deviation = 0.0f;
    Vector2 cue;
    std::string time;
    std::int64_t randSeed = 0;
    std::string physicsStaticParams;

    PhyLogInfo() = default;
    // Every ball not out (index = ball id), the shot values and the current physics
    // constants line; `time` as given (the test match logs an empty one).
    PhyLogInfo(const std::vector<Voru::Core::Physics::BallListener*>& balls, float I, float x, float z, float phi,
               float cue_x, float cue_y, float deviation, std::int64_t rand, std::string time = {});

    static constexpr auto Members() {
        using T = PhyLogInfo;
        return std::make_tuple(Engine::Member("ballList", &T::ballList), Engine::Member("I", &T::I),
                               Engine::Member("x", &T::x), Engine::Member("z", &T::z), Engine::Member("phi", &T::phi),
                               Engine::Member("deviation", &T::deviation), Engine::Member("cue", &T::cue),
                               Engine::Member("time", &T::time), Engine::Member("randSeed", &T::randSeed),
                               Engine::Member("physicsStaticParams", &T::physicsStaticParams));
    }
};
