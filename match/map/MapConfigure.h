#pragma once

// A fixed ball layout (a star-challenge level's rack), stored as a data asset: its
// fields by name in this order.

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "match/map/MapBallInfo.h"
#include "platform/engine/Asset.h"
#include "platform/engine/JsonUtil.h"

class MapConfigure : public Engine::Asset {
public:
    int ID = 0;
    bool IsSolid = false;
    std::vector<MapBallInfo> BallInfos;

    static constexpr auto Members() {
        using M = MapConfigure;
        return std::make_tuple(Engine::Member("ID", &M::ID), Engine::Member("IsSolid", &M::IsSolid),
                               Engine::Member("BallInfos", &M::BallInfos));
    }

    Engine::Json ToJson() const;
    // Reads the stored form; members it lacks keep their defaults. Text that is not
    // JSON, a member of the wrong type or a ball kind outside the three throws
    // Engine::JsonError naming it.
    static std::unique_ptr<MapConfigure> FromJson(std::string_view text);
};
