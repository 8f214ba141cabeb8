// The socket-based WebSocket client's two channel steps.
#include <algorithm>
#include <mutex>
#include <random>
#include <stdexcept>

#include "net/Channel.h"
#include "net/IProtocol.h"
#include "net/websocket2/HandShakeProto.h"
#include "net/websocket2/WebSocketClient.h"
#include "net/websocket2/WebSocketHandShakeHandler.h"
#include "net/websocket2/WebSocketProtoBodyHandler.h"

namespace Velmo::Networking::WebSocket2 {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The pointer form of any_cast gives null instead of throwing, so an empty value or one of another
// type comes back as null.
ByteBuffer* Ring(const std::any& data) {
    ByteBuffer* const* p = std::any_cast<ByteBuffer*>(&data);
    return p ? *p : nullptr;
}

// The held bytes from the read index (which sits where they start), up to max.
Bytes Peek(ByteBuffer& ring, int max) {
    // ReadBytes advances the read index; putting it back leaves the bytes held for a later pass.
    const int start = ring.GetReadIndex();
    Bytes held = ring.ReadBytes(std::min(max, ring.Length()));
    ring.SetReadIndex(start);
    return held;
}

} // namespace

// ---- handshake ----------------------------------------------------------------------

void WebSocketHandShakeHandler::ServerToClient(ChannelContext& context, std::any& data1, const std::any& data2) {
    context.Compelete = true;
    data1.reset();
    ByteBuffer* ring = Ring(data2);
    if (!ring || ring->Length() < 4)
        return;
    // The search works on a copy, so an incomplete header stays in the ring and is searched again
    // from its start after the next read.
    const Bytes held = Peek(*ring, ring->Length());
    static const std::uint8_t end[] = {'\r', '\n', '\r', '\n'};
    const auto at = std::search(held.begin(), held.end(), std::begin(end), std::end(end));
    if (at == held.end())
        return; // the response header is not complete yet
    // For "HTTP/1.1 101" followed by the empty line, the match is at 12 and 16 bytes are taken.
    // Bytes after them belong to the message steps and stay in the ring.
    const auto taken = static_cast<int>(at - held.begin()) + 4;
    ring->OffsetReadIndex(taken);
    auto* client = dynamic_cast<WebSocketClient*>(channel_ ? channel_->GetClient() : nullptr);
    if (client)
        client->ShakeHandComplete(std::string(held.begin(), held.begin() + taken));
}

void WebSocketHandShakeHandler::ClientToServer(ChannelContext& context, const std::any& data1, std::any& data2) {
    context.Compelete = true;
    const IProtocol* const* record = std::any_cast<const IProtocol*>(&data1);
    const auto* proto = record ? dynamic_cast<const HandShakeProto*>(*record) : nullptr;
    if (!proto)
        throw std::runtime_error("the WebSocket handshake is not done");
    const std::string request = "GET /" + proto->Path + " HTTP/1.1\r\n" + "Upgrade: websocket\r\n" +
                                "Connection: Upgrade\r\n" + "Host: " + proto->Host + "\r\n" + "Origin: null\r\n" +
                                "Sec-WenSocket-Version: 13\r\n" + "\r\n\r\n";
    data2 = Bytes(request.begin(), request.end());
}

// The generator is shared by all callers, hence the lock. The range 0 to 63 covers the 64 letters
// and leaves out the terminating zero of the array.
std::string WebSocketHandShakeHandler::GetRandomString() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static std::mutex lock;
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 63);
    std::lock_guard<std::mutex> hold(lock);
    std::string out;
    for (int i = 0; i < 16; ++i)
        out.push_back(alphabet[pick(random)]);
    return out;
}

// ---- message frames -----------------------------------------------------------------

void WebSocketProtoBodyHandler::ClientToServer(ChannelContext&, const std::any& data1, std::any& data2) {
    const Bytes* frame = std::any_cast<Bytes>(&data1);
    // Data that is not framed bytes passes through unchanged.
    if (!frame) {
        data2 = data1;
        return;
    }
    Bytes out;
    // 10 is the longest header written here: one type byte, the marker 127 and eight length bytes.
    out.reserve(frame->size() + 10);
    out.push_back(0x82);
    const std::uint64_t n = frame->size();
    if (n < 126) {
        out.push_back(static_cast<std::uint8_t>(n));
    } else if (n < 65536) {
        out.push_back(126);
        // The low byte goes first: 300 bytes (0x012C) give the header 82 7E 2C 01.
        out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
    } else {
        out.push_back(127);
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    }
    out.insert(out.end(), frame->begin(), frame->end());
    data2 = std::move(out);
}

// Nothing is taken from the ring until the whole frame is held, so a pass that has to wait starts
// again at the same header.
void WebSocketProtoBodyHandler::ServerToClient(ChannelContext& context, std::any& data1, const std::any& data2) {
    ByteBuffer* ring = Ring(data2);
    if (!ring || !error_.empty()) {
        context.Compelete = true;
        return;
    }
    auto wait = [&] {
        data1.reset();
        context.Compelete = true;
    };
    if (ring->Length() < 2)
        return wait();
    // 14 is the longest header: 2 bytes, 8 of length and 4 of mask key. Fewer may be held, so the
    // reads below check head.size() first.
    const Bytes head = Peek(*ring, 14);
    if (head[0] & 0x08) {
        // A control frame (close, ping or pong): the link ends here.
        wait();
        // DisConnect changes the state, which makes the receive loop stop after this pass.
        if (auto* client = dynamic_cast<WebSocketClient*>(channel_ ? channel_->GetClient() : nullptr))
            client->DisConnect();
        return;
    }
    // The low seven bits are the length itself up to 125; 126 and 127 announce a length field of 2
    // or 8 bytes.
    std::uint64_t payload = head[1] & 0x7F;
    std::size_t header = 2;
    if (payload == 126 || payload == 127) {
        const std::size_t width = payload == 126 ? 2 : 8;
        if (head.size() < 2 + width)
            return wait();
        // The marker is not part of the length, so the sum starts from zero: 2C 01 gives 0x2C +
        // (0x01 << 8) = 300.
        payload = 0;
        for (std::size_t i = 0; i < width; ++i)
            payload |= static_cast<std::uint64_t>(head[2 + i]) << (8 * i);
        header += width;
    }
    const bool masked = (head[1] & 0x80) != 0;
    if (masked) {
        if (head.size() < header + 4)
            return wait();
        std::copy_n(head.begin() + static_cast<std::ptrdiff_t>(header), 4, _maskKey.begin());
        header += 4;
    }
    // Kept from frame to frame, because a message may begin in one payload and end in a later one.
    if (!_goNextBuffer)
        _goNextBuffer = std::make_unique<ByteBuffer>(bufferSize_);
    // A frame the ring, or the payload buffer, can never hold whole would stall the
    // stream for good.
    const std::uint64_t room = static_cast<std::uint64_t>(_goNextBuffer->GetSize() - _goNextBuffer->Length());
    // With empty buffers of 65536 bytes, an unmasked payload of 65532 and its 4-byte header just
    // fit; 65533 is refused. The second test also catches a length so large that the sum wraps
    // round.
    if (header + payload > static_cast<std::uint64_t>(ring->GetSize()) || payload > room) {
        error_ = "a WebSocket frame of " + std::to_string(payload) + " bytes does not fit the receive buffer";
        return wait();
    }
    if (static_cast<std::uint64_t>(ring->Length()) < header + payload)
        return wait();
    ring->OffsetReadIndex(static_cast<int>(header));
    // The checks above bound payload by the ring size, so the casts to int lose nothing.
    Bytes body = Peek(*ring, static_cast<int>(payload));
    ring->OffsetReadIndex(static_cast<int>(payload));
    if (masked)
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] ^= _maskKey[i % 4];
    _goNextBuffer->WriteBytes(body, static_cast<int>(body.size()));
    // The next step gets a pointer to the buffer this step owns and takes whole messages out of
    // it.
    data1 = _goNextBuffer.get();
}

// The error of this step comes first, then that of the payload buffer, which does not exist before
// the first data frame.
std::string WebSocketProtoBodyHandler::FrameError() const {
    if (!error_.empty())
        return error_;
    return _goNextBuffer ? _goNextBuffer->FrameError() : std::string();
}

} // namespace Velmo::Networking::WebSocket2
