/*
 * Moves messages through a two-way handler chain and implements the handlers and the transport
 * base around it. A send goes from EncodeForSend through ChannelHelper into ClientToServer, where
 * a record becomes a body and then a frame. A receive enters ServerToClient with the ring buffer,
 * is cut into records and ends at the client's event handler. A handler passes on input of another
 * type, so one list serves both directions. Work queued for the main thread carries weak life
 * tokens and does nothing once its channel or transport is gone.
 */
#include "net/Channel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "net/AddHeaderChannelHandler.h"
#include "net/Buffer2ProtosChannelHandler.h"
#include "net/ByteBuffer.h"
#include "net/ChannelHelper.h"
#include "net/ClientBase.h"
#include "net/IClientEventHandler.h"
#include "net/IReqProto.h"
#include "net/NetworkUpdate.h"
#include "net/Proto2BytesChannelHandler.h"
#include "net/ProtoDistributeHandler.h"
#include "net/ProtoDistributeToMainQueueHandler.h"
#include "net/ProtocolFactory.h"
#include "net/ReqLuaMessage.h"
#include "net/RltLuaMessage.h"
#include "platform/engine/Workers.h"

namespace Velmo::Networking {

// The member is the token's only lasting owner, so the weak copies from Life() expire with the
// channel.
Channel::Channel() : life_(std::make_shared<Channel*>(this)) {}
Channel::~Channel() = default;

Channel& Channel::AddChannel(std::unique_ptr<IChannelHandler> handler) {
    if (!handler)
        return *this;
    handler->SetChannel(this);
    _channels.push_back(std::move(handler));
    return *this;
}

// Destroys the handler too, since the chain owns it; the caller's pointer is dead afterwards. An
// unknown pointer changes nothing.
Channel& Channel::RemoveChannel(IChannelHandler* handler) {
    std::erase_if(_channels, [&](const auto& h) { return h.get() == handler; });
    return *this;
}

Channel& Channel::RemoveAt(int index) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("channel index " + std::to_string(index));
    _channels.erase(_channels.begin() + index);
    return *this;
}

Channel& Channel::Clear() {
    _channels.clear();
    return *this;
}

std::optional<std::vector<std::uint8_t>> Channel::ClientToServer(const std::any& protoData) {
    if (_channels.empty())
        return std::nullopt;
    ChannelContext context;
    std::any current = protoData;
    for (auto& handler : _channels) {
        std::any next;
        handler->ClientToServer(context, current, next);
        current = std::move(next);
        // Checked after the result is taken over, so the output of the handler that stopped the
        // pass is what the send returns.
        if (context.Compelete)
            break;
    }
    if (!current.has_value())
        return std::nullopt;
    return std::any_cast<std::vector<std::uint8_t>>(std::move(current));
}

std::optional<std::vector<std::uint8_t>> Channel::ClientToServer(const IProtocol& record) {
    // The parameter type makes the std::any hold exactly const IProtocol*, which
    // Proto2BytesChannelHandler looks for; a pointer to a derived record type would not match and
    // would go on unencoded.
    return ClientToServer(std::any(&record));
}

void Channel::ServerToClient(ByteBuffer& buffer) {
    ChannelContext context;
    std::any current(&buffer);
    // In the chain GetChannel builds with a distributor, the buffer passes the header handler (3),
    // becomes records at 2, passes 1 and is delivered at 0.
    for (int i = Count() - 1; i >= 0; --i) {
        std::any next;
        _channels[static_cast<std::size_t>(i)]->ServerToClient(context, next, current);
        if (context.Compelete)
            break;
        current = std::move(next);
    }
}

// Runs on the calling thread and looks up the client and its handler at that moment, so records
// are dropped when either has been cleared meanwhile.
void ProtoDistributeHandler::Deliver(Channel* channel, const RltProtoArray& records) {
    IClient* client = channel ? channel->GetClient() : nullptr;
    IClientEventHandler* handler = client ? client->GetClientEventHandler() : nullptr;
    if (!handler)
        return;
    const ProtocolFactory& factory = ProtocolFactory::Instance();
    for (const auto& record : records) {
        if (factory.CheckIsLuaProto(record->ID()))
            handler->OnReceiveLuaMessage(std::dynamic_pointer_cast<RltLuaMessage>(record));
        else
            handler->OnReceiveMessage(record);
    }
}

void ProtoDistributeHandler::Server2Client(ChannelContext&, std::optional<std::any>& data1,
                                           const RltProtoArray& data2) {
    Deliver(GetChannel(), data2);
    data1.reset();
}

void ProtoDistributeToMainQueueHandler::Server2Client(ChannelContext&, std::optional<std::any>& data1,
                                                      const RltProtoArray& data2) {
    data1.reset();
    Channel* channel = GetChannel();
    NetworkUpdate* host = NetworkUpdate::Instance();
    if (!channel || !host)
        return;
    // The list is copied, which shares the records, because the pass's own list is gone when the
    // action runs. If the channel was destroyed by then, the records are dropped.
    host->AddActionDoInMainThread([life = channel->Life(), records = data2] {
        if (auto alive = life.lock())
            ProtoDistributeHandler::Deliver(*alive, records);
    });
}

void Proto2BytesChannelHandler::Client2Server(ChannelContext& context, const IProtocol* const& data1,
                                              std::optional<std::vector<std::uint8_t>>& data2) {
    const ProtocolFactory& factory = ProtocolFactory::Instance();
    // Stored for AddHeaderChannelHandler, which writes it into the frame later in the same pass.
    context.Id = data1->ID();
    if (factory.CheckIsLuaProto(context.Id)) {
        // A script id on another record type gives a null body, which the header handler does not
        // frame, so ClientToServer returns none.
        if (const auto* lua = dynamic_cast<const ReqLuaMessage*>(data1))
            data2 = factory.GetLuaProtocolBytes(*lua);
        else
            data2.reset();
        return;
    }
    data2 = factory.GetCSProtocolBytes(*data1);
}

void Buffer2ProtosChannelHandler::Server2Client(ChannelContext& context, std::optional<RltProtoArray>& data1,
                                                ByteBuffer* const& data2) {
    auto records = data2->ReadProtocol();
    if (!records || records->empty()) {
        context.Jump2Next = true;
        return;
    }
    // A std::any needs a copyable value, so the uniquely owned records move into shared pointers;
    // the main-thread queue relies on that sharing too.
    RltProtoArray shared;
    shared.reserve(records->size());
    for (auto& r : *records)
        shared.emplace_back(std::move(r));
    data1 = std::move(shared);
}

void AddHeaderChannelHandler::Client2Server(ChannelContext& context, const std::vector<std::uint8_t>& data1,
                                            std::optional<std::vector<std::uint8_t>>& data2) {
    if (data1.size() > static_cast<std::size_t>(INT32_MAX - PROTO_ID_SIZE - PROTO_HEADER_SIZE))
        throw std::length_error("body too long for a frame");
    const auto length = static_cast<std::uint32_t>(data1.size() + PROTO_ID_SIZE);
    std::vector<std::uint8_t> frame;
    frame.reserve(data1.size() + PROTO_HEADER_SIZE + PROTO_ID_SIZE);
    // Low byte first on every machine: a 3-byte body with id 19000 (0x4A38) gives 05 00 00 00,
    // then 38 4A, then the body.
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    frame.push_back(static_cast<std::uint8_t>(context.Id & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(context.Id >> 8));
    frame.insert(frame.end(), data1.begin(), data1.end());
    data2 = std::move(frame);
}

// Runs on whichever thread calls it. A std::exception becomes a failed result, so a worker can
// hand the error to its completion instead of throwing.
ChannelC2SResult ChannelHelper::Client2ServerAsyncWrapper(Channel& channel, const IReqProto& message) {
    ChannelC2SResult result;
    try {
        auto bytes = channel.ClientToServer(message);
        if (!bytes)
            throw std::runtime_error("the channel gave no bytes");
        result.Bytes = std::move(*bytes);
        result.Success = true;
    } catch (const std::exception& e) {
        result.Success = false;
        result.Bytes.clear();
        result.ErrMsg = std::string(e.what()) + "\n" + ",proto:" + std::to_string(message.ID());
    }
    return result;
}

bool ChannelHelper::CheckProtocolNeedNewThread(const IReqProto& message) {
    const auto* lua = dynamic_cast<const ReqLuaMessage*>(&message);
    // 2048 characters still encode at once, 2049 go to a worker; other record types stay on the
    // caller's thread.
    return lua && lua->Data.size() > NEW_THREAD_LENGTH;
}

ClientBase::ClientBase() : life_(std::make_shared<ClientBase*>(this)) {}
ClientBase::~ClientBase() {
    // A worker's encode may still hold the channel after the transport is gone, so the back
    // pointer must not be left dangling.
    if (_channel)
        _channel->SetClient(nullptr);
}

// HandleType counts only while the channel is built. After a later SetOption the old distributor
// stays until SetChannel(nullptr) makes the next call build a new chain.
Channel& ClientBase::GetChannel() {
    if (!_channel) {
        auto channel = std::make_unique<Channel>();
        if (_option.HandleType == DistributeHandleType::InReceiveThread)
            channel->AddChannel(std::make_unique<ProtoDistributeHandler>());
        else if (_option.HandleType == DistributeHandleType::DoInMainThread)
            channel->AddChannel(std::make_unique<ProtoDistributeToMainQueueHandler>());
        // The order matters: a send must have its body before the header handler frames it, and a
        // receive, running backwards, must have records before it reaches the distributor.
        channel->AddChannel(std::make_unique<Proto2BytesChannelHandler>())
            .AddChannel(std::make_unique<Buffer2ProtosChannelHandler>())
            .AddChannel(std::make_unique<AddHeaderChannelHandler>());
        SetChannel(std::move(channel));
    }
    return *_channel;
}

void ClientBase::ReportException(SocketError error, const std::string& message) {
    SetNetworkState(NetworkState::DISCONNECTED);
    if (!ClientEventHandler)
        return;
    NetworkUpdate* host = NetworkUpdate::Instance();
    if (!host)
        return;
    host->AddActionDoInMainThread([life = Life(), error, message] {
        if (auto alive = life.lock())
            if (IClientEventHandler* handler = (*alive)->GetClientEventHandler())
                handler->OnSocketException(error, message);
    });
}

void ClientBase::EncodeForSend(const IReqProto& message, std::function<void(std::vector<std::uint8_t>)> write) {
    if (ChannelHelper::CheckProtocolNeedNewThread(message)) {
        // The caller's message may be gone before the worker runs, hence the copy. The check above
        // has proved the type, so the reference cast does not throw.
        auto copy = std::make_shared<ReqLuaMessage>(dynamic_cast<const ReqLuaMessage&>(message));
        auto result = std::make_shared<ChannelC2SResult>();
        // The task holds the channel itself, so the encode can finish after the transport is
        // destroyed; the completion then finds the token expired and drops the result.
        Engine::Workers::Run([channel = SharedChannel(), copy,
                              result] { *result = ChannelHelper::Client2ServerAsyncWrapper(*channel, *copy); },
                             [life = Life(), result, write = std::move(write)] {
                                 auto alive = life.lock();
                                 if (!alive)
                                     return;
                                 if (!result->Success) {
                                     (*alive)->ReportException(SocketError::WriteChannelError, result->ErrMsg);
                                     return;
                                 }
                                 write(std::move(result->Bytes));
                             });
        return;
    }
    ChannelC2SResult result = ChannelHelper::Client2ServerAsyncWrapper(GetChannel(), message);
    if (!result.Success) {
        ReportException(SocketError::WriteChannelError, result.ErrMsg);
        return;
    }
    write(std::move(result.Bytes));
}

// Detaches the old channel first, as a worker may keep it alive beyond the swap. Null leaves no
// channel until GetChannel builds one.
void ClientBase::SetChannel(std::unique_ptr<Channel> channel) {
    if (_channel)
        _channel->SetClient(nullptr);
    if (channel)
        channel->SetClient(this);
    _channel = std::move(channel);
}

} // namespace Velmo::Networking
