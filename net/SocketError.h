/*
 * Numbers the failures a transport can report in a fixed 32-bit type; zero is a real failure here,
 * so no value stands for success.
 */
#pragma once

#include <cstdint>

namespace Velmo::Networking {

// The codes a transport reports through IClientEventHandler::OnSocketException.
enum class SocketError : std::int32_t {
    ConnectFailedError = 0,
    GetHostAddressError = 1,
    ThreadAbortError = 2,
    ReceiveDataError = 3,
    DisConnectedError = 4,
    WriteChannelError = 5,
    WriteByteError = 6,
    SocketDisposedError = 7,
    UnKnownError = 8,
    HandleResultError = 9,
    CanNotReconnectError = 10,
    HeartBeatTimeOutError = 11,
};

} // namespace Velmo::Networking
