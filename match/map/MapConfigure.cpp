/*
 * Turns a ball layout into JSON and back through its member list, refusing one whose ball kinds
 * are out of range.
 */
#include "match/map/MapConfigure.h"

#include <string>

#include "platform/engine/JsonMembers.h"

Engine::Json MapConfigure::ToJson() const {
    return Engine::JsonMembers::ToJson(*this);
}

std::unique_ptr<MapConfigure> MapConfigure::FromJson(std::string_view text) {
    Engine::Json json = Engine::JsonUtil::Parse(text, "map layout");
    if (!json.is_object())
        throw Engine::JsonError("map layout is not an object");
    auto map = std::make_unique<MapConfigure>();
    Engine::JsonMembers::Fill(*map, json, "MapConfigure");
    // Runs on the filled records before the layout is handed out; on a throw the unique_ptr frees
    // it, and the index names the ball.
    for (size_t i = 0; i < map->BallInfos.size(); ++i) {
        auto type = static_cast<int>(map->BallInfos[i].Type);
        if (type < static_cast<int>(BallType::Common) || type > static_cast<int>(BallType::Barrier))
            throw Engine::JsonError("MapConfigure.BallInfos[" + std::to_string(i) +
                                    "].Type is not a ball kind: " + std::to_string(type));
    }
    return map;
}
