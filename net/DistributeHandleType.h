#pragma once

#include <cstdint>

namespace Velmo::Networking {

// Where received records reach the event handler.
enum class DistributeHandleType : std::uint8_t { DoInMainThread = 1, InReceiveThread = 2 };

} // namespace Velmo::Networking
