#pragma once

#include <cstdint>

namespace Velmo::Networking {

// One pass through a channel, shared by its handlers.
struct ChannelContext {
    std::uint16_t Id = 0;   // set by the record-to-bytes handler, read by the header handler
    bool Compelete = false; // stop the pass after this handler
    bool Jump2Next = false; // this handler did nothing: its input goes on unchanged
};

} // namespace Velmo::Networking
