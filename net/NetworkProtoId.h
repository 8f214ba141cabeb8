#pragma once

#include <cstdint>

namespace Velmo::Networking {

// Fixed ids of the built-in messages: a server ping and its answer.
struct NetworkProtoId {
    static constexpr std::uint16_t RltServerPing = 4027;
    static constexpr std::uint16_t ReqServerPing = 4028;
};

} // namespace Velmo::Networking
