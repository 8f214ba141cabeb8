#pragma once

#include <cstdint>
#include <tuple>

#include "platform/engine/Members.h"

namespace Velmo::Networking {

// The HTTP transport's part of the networking settings: its request time-out (seconds).
struct HttpSetting {
    std::int32_t TimeOut = 10;

    static auto Members() { return std::make_tuple(Engine::Member("TimeOut", &HttpSetting::TimeOut)); }
};

} // namespace Velmo::Networking
