#pragma once

#include <memory>
#include <string>

#include "net/ClientOption.h"
#include "net/NetworkState.h"
#include "platform/engine/Task.h"

namespace Velmo::Networking {

class Channel;
class IClientEventHandler;
class IReqProto;

// A transport, as the connection front end sees it. The event handler is observed:
// it must outlive the transport or be cleared first.
class IClient {
public:
    virtual ~IClient() = default;
    virtual IClientEventHandler* GetClientEventHandler() const = 0;
    virtual void SetClientEventHandler(IClientEventHandler* handler) = 0;
    virtual NetworkState GetNetworkState() const = 0;
    virtual const ClientOption& GetOption() const = 0;
    virtual void SetOption(const ClientOption& option) = 0;
    virtual Channel& GetChannel() = 0;
    virtual void SetChannel(std::unique_ptr<Channel> channel) = 0;
    // A null message is reported as a send while not connected.
    virtual void SendMessage(const IReqProto* message) = 0;
    virtual Engine::Task<bool> Connect() = 0;
    virtual void DisConnect() = 0;
    virtual void SetClientOption(const ClientOption& option) = 0;
    virtual std::string GetParsedIP() const = 0;
};

} // namespace Velmo::Networking
