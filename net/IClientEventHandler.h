#pragma once

#include <memory>
#include <string>

#include "net/SocketError.h"

namespace Velmo::Networking {

class IRltProto;
class RltLuaMessage;

// What a transport tells the connection front end. Records arrive where the option's
// HandleType says (the receive thread or the main thread); reports on the main thread.
class IClientEventHandler {
public:
    virtual ~IClientEventHandler() = default;
    virtual void OnReceiveMessage(std::shared_ptr<IRltProto> message) = 0;
    virtual void OnReceiveLuaMessage(std::shared_ptr<RltLuaMessage> message) = 0;
    virtual void OnSocketException(SocketError error, const std::string& message) = 0;
    virtual void OnConnectResult(bool success) = 0;
};

} // namespace Velmo::Networking
