#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmo::Networking {

// An encode run off the calling thread: the frame, or why there is none.
struct ChannelC2SResult {
    std::vector<std::uint8_t> Bytes;
    bool Success = false;
    std::string ErrMsg;
};

} // namespace Velmo::Networking
