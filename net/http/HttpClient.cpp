/*
 * Turns each outgoing message into an HTTP post and feeds the answer's body through the channel,
 * which takes frames from the shared _byteBuffer. SendMessage encodes and starts the Send
 * coroutine, which waits for the request and then calls Receive. Failures on this path go through
 * HandleException to the event handler. The weak life token tells resumed or deferred code whether
 * the client still exists.
 */
#include "net/http/HttpClient.h"

#include <algorithm>
#include <span>

#include "net/IClientEventHandler.h"
#include "net/IReqProto.h"
#include "net/NetworkUpdate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/WebRequest.h"

namespace Velmo::Networking::Http {

HttpClient::HttpClient(std::string url) : _url(std::move(url)), _byteBuffer(BUFFER_SIZE) {
    SetNetworkState(NetworkState::DISCONNECTED);
    NetworkUpdate::Instance();
    Engine::Debug::Log("set url " + _url);
    SetOption(ClientOption{});
}

// The task is already completed when returned; the only condition is that CheckClientEventHandler
// succeeds.
Engine::Task<bool> HttpClient::Connect() {
    Engine::TaskCompletionSource<bool> done;
    if (CheckClientEventHandler()) {
        SetNetworkState(NetworkState::CONNECTED);
        done.TrySetResult(true);
    } else {
        done.TrySetResult(false);
    }
    return done.GetTask();
}

void HttpClient::HandleException(SocketError error, const std::string& message) {
    NetworkUpdate* host = NetworkUpdate::Instance();
    if (!host)
        return;
    // The action holds only the weak token, not this, so it does nothing if the client is gone by
    // the time it runs. The handler is looked up then as well, so the one set at that moment gets
    // the error.
    host->AddActionDoInMainThread([life = Life(), error, message] {
        if (auto alive = life.lock())
            if (IClientEventHandler* handler = (*alive)->GetClientEventHandler())
                handler->OnSocketException(error, message);
    });
}

void HttpClient::SendMessage(const IReqProto* message) {
    const std::string id = message ? std::to_string(message->ID()) : std::string();
    try {
        // Records the stage being attempted, so the catch below reports an encoding failure as
        // WriteChannelError and a failure to start the request as WriteByteError.
        _socketError = SocketError::WriteChannelError;
        if (!message)
            throw std::invalid_argument("no message");
        auto bytes = GetChannel().ClientToServer(*message);
        if (!bytes)
            throw std::runtime_error("the channel gave no bytes");
        _socketError = SocketError::WriteByteError;
        NetworkUpdate* host = NetworkUpdate::Instance();
        if (!host)
            throw std::runtime_error("the networking host is gone");
        host->StartCoroutine(Send(Life(), this, _url, std::move(*bytes), message->ID()));
        Engine::Debug::Log("send message " + id);
    } catch (const std::exception& e) {
        HandleException(_socketError, std::string(e.what()) + "\n" + ",proto:" + id);
    }
}

// Static, with its arguments taken by value: they live in the coroutine frame across the wait,
// whereas self may be used after it only once life has been checked.
Engine::Routine HttpClient::Send(std::weak_ptr<ClientBase*> life, HttpClient* self, std::string url,
                                 std::vector<std::uint8_t> bytes, std::uint16_t id) {
    Engine::WebRequest::Headers headers;
    for (const auto& [name, value] : self->_headers)
        headers.emplace_back(name, value);
    auto request = Engine::WebRequest::Post(url, std::string(bytes.begin(), bytes.end()), std::move(headers));
    request->timeoutSeconds = static_cast<float>(self->GetOption().TimeOut);
    request->Send();
    co_await request->Done();
    // The transport may have gone while the request ran.
    if (life.expired())
        co_return;
    const std::string proto = ",proto:" + std::to_string(id);
    // An answer with an HTTP error status is told apart from a request that got no usable answer,
    // which falls to the default case.
    switch (request->result()) {
    case Engine::WebRequest::Result::Success:
        break;
    case Engine::WebRequest::Result::ProtocolError:
        self->HandleException(SocketError::HandleResultError, request->error() + proto);
        co_return;
    default:
        self->HandleException(SocketError::ConnectFailedError, request->error() + proto);
        co_return;
    }
    try {
        self->Receive(life, request->text());
    } catch (const std::exception& e) {
        // Delivery inside Receive may drop the client and then throw, so self is checked again
        // before use.
        if (!life.expired())
            self->HandleException(SocketError::ReceiveDataError, std::string(e.what()) + proto);
    }
}

// Copies the body into the ring piece by piece and lets the channel consume after each piece. With
// 65536 bytes of room, a body of 70000 goes in as 65536 and then 4464, provided the channel has
// freed that much. Bytes of an incomplete frame stay in the ring after the return.
void HttpClient::Receive(const std::weak_ptr<ClientBase*>& life, const std::string& body) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(body.data());
    std::size_t done = 0;
    // A body longer than the ring's room goes in as the ring frees up; a frame the
    // ring can never hold ends the answer.
    while (done < body.size()) {
        const int room = _byteBuffer.GetSize() - _byteBuffer.Length();
        if (room <= 0)
            throw std::runtime_error("the receive buffer holds no whole frame and is full");
        const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(room), body.size() - done));
        _byteBuffer.WriteBytes(std::span<const std::uint8_t>(data + done, static_cast<std::size_t>(count)), count);
        done += static_cast<std::size_t>(count);
        GetChannel().ServerToClient(_byteBuffer);
        // Delivery may have dropped the transport.
        if (life.expired())
            return;
        if (!_byteBuffer.FrameError().empty()) {
            // Copied first, because the text is still needed for the exception after the buffer's
            // error is cleared.
            const std::string error = _byteBuffer.FrameError();
            // The stream cannot be cut any further: start the next answer afresh.
            _byteBuffer.Clear();
            _byteBuffer.ClearFrameError();
            throw std::runtime_error(error);
        }
    }
}

} // namespace Velmo::Networking::Http
