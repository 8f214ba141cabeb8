#pragma once

// An ordered chain of handlers between a transport and its records: a send runs them
// first to last (record to framed bytes), a receive last to first (buffer to records
// to delivery). Owned by its transport; one pass at a time.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/IChannelHandler.h"

namespace Velmo::Networking {

class ByteBuffer;
class IClient;
class IProtocol;

class Channel {
public:
    Channel();
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // A null handler is ignored.
    Channel& AddChannel(std::unique_ptr<IChannelHandler> handler);
    Channel& RemoveChannel(IChannelHandler* handler);
    Channel& RemoveAt(int index);
    Channel& Clear();
    int Count() const { return static_cast<int>(_channels.size()); }
    IChannelHandler* At(int index) const { return _channels.at(static_cast<std::size_t>(index)).get(); }

    IClient* GetClient() const { return Client; }
    void SetClient(IClient* client) { Client = client; }

    // The framed bytes; none for an empty chain or a null result. A result that is not
    // a byte array throws std::bad_any_cast; an encoder's error propagates.
    std::optional<std::vector<std::uint8_t>> ClientToServer(const std::any& protoData);
    std::optional<std::vector<std::uint8_t>> ClientToServer(const IProtocol& record);
    void ServerToClient(ByteBuffer& buffer);

    // Expires when the channel is destroyed: main-thread deliveries check it.
    std::weak_ptr<Channel*> Life() const { return life_; }

private:
    std::vector<std::unique_ptr<IChannelHandler>> _channels;
    IClient* Client = nullptr;
    std::shared_ptr<Channel*> life_;
};

} // namespace Velmo::Networking
