#pragma once

// One node of a script message's type table (the scripts send it as JSON text): a
// field's key and type code, the fields of an object or the element type of an array,
// and the root's stop-decoding rule. A variant array's entries are its variants, each
// keyed by its discriminator in Type.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/JsonUtil.h"

namespace Velmo::Networking {

struct ProtoDataType {
    // Tables nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 64;

    std::string Name;
    std::int32_t Type = 0;
    std::vector<ProtoDataType> Table;
    // Discriminator → index into Table (the last entry of a repeated discriminator);
    // built when the table is read, so that encoders on several threads share it.
    std::map<std::int32_t, std::size_t> TableMap;
    bool StopDecodeIfNotEqual = false;
    std::int32_t CheckValue = 0;

    // Keys as the fields are named (matched regardless of case); a missing key keeps
    // its default. Throws Engine::JsonError for text that is no table.
    static ProtoDataType Parse(std::string_view json);
    static ProtoDataType FromJson(const Engine::Json& json, int depth = 0);
};

// The script messages' tables by proto id (what nested messages are decoded with).
using ProtoTables = std::map<std::uint16_t, std::shared_ptr<const ProtoDataType>>;

} // namespace Velmo::Networking
