#pragma once

// A match's shot log: its creation time text and every shot in order. ToJson/FromJson
// use the members as keys, in order; floats round-trip exactly.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "match/PhyLogInfo.h"
#include "platform/engine/Members.h"

struct PhyLogListInfo {
    std::string time;
    std::vector<PhyLogInfo> data;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("time", &PhyLogListInfo::time),
                               Engine::Member("data", &PhyLogListInfo::data));
    }

    std::string ToJson() const;
    // Throws Engine::JsonError naming the member for a text that is not a shot log.
    static PhyLogListInfo FromJson(std::string_view text);
};
