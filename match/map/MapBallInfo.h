#pragma once

// One ball of a stored table layout: InPocket -1 for a ball on the table, any other
// value for a pocketed one.

#include <tuple>

#include "match/map/MapQuaternion.h"
#include "match/map/MapVector3.h"
#include "physics/BallType.h"

struct MapBallInfo {
    int ID = 0;
    MapVector3 Pos;
    MapQuaternion Rot;
    int InPocket = -1;
    BallType Type = BallType::Common;
    int Number = 0;

    bool operator==(const MapBallInfo&) const = default;

    static constexpr auto Members() {
        using M = MapBallInfo;
        return std::make_tuple(Engine::Member("ID", &M::ID), Engine::Member("Pos", &M::Pos),
                               Engine::Member("Rot", &M::Rot), Engine::Member("InPocket", &M::InPocket),
                               Engine::Member("Type", &M::Type), Engine::Member("Number", &M::Number));
    }
};
