#pragma once

#include "net/ChannelC2SResult.h"

namespace Velmo::Networking {

class Channel;
class IReqProto;

struct ChannelHelper {
    // Script messages longer than this many characters are encoded off the caller's thread.
    static constexpr std::size_t NEW_THREAD_LENGTH = 2048;

    // Encodes through the channel; an error becomes ErrMsg (message + "\n" + ",proto:" id).
    static ChannelC2SResult Client2ServerAsyncWrapper(Channel& channel, const IReqProto& message);
    static bool CheckProtocolNeedNewThread(const IReqProto& message);
};

} // namespace Velmo::Networking
