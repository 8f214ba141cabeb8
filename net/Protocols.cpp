#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"

#include "platform/engine/Debug.h"

namespace Velmo::Networking {

ProtocolFactory& ProtocolFactory::Instance() {
    static ProtocolFactory instance;
    return instance;
}

void ProtocolFactory::RegisterLuaProto(std::uint16_t id, LuaProtoCodec codec) {
    lua_[id] = std::move(codec);
}

bool ProtocolFactory::CheckIsLuaProto(std::uint16_t id) const {
    return lua_.count(id) != 0;
}

void ProtocolFactory::ClearLuaProto() {
    lua_.clear();
    compressed_.clear();
}

std::vector<std::uint8_t> ProtocolFactory::GetLuaProtocolBytes(const ReqLuaMessage& message) const {
    auto it = lua_.find(message.ID);
    if (it == lua_.end() || !it->second.encode)
        throw std::runtime_error("proto " + std::to_string(message.ID) + " not add");
    return it->second.encode(message.Data);
}

std::unique_ptr<IRltProto> ProtocolFactory::CreateProto(std::uint16_t id, ByteBuffer& buffer, int bodyLength) const {
    auto it = lua_.find(id);
    if (it == lua_.end() || !it->second.decode) {
        Engine::Debug::LogError("proto " + std::to_string(id) + " not add");
        return nullptr;
    }
    try {
        return std::make_unique<RltLuaMessage>(id, it->second.decode(buffer, bodyLength));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("proto " + std::to_string(id) + " decode failed: " + e.what());
        return nullptr;
    }
}

std::optional<std::vector<std::unique_ptr<IRltProto>>> ByteBuffer::ReadProtocol() {
    if (length < 6)
        return std::nullopt;
    std::vector<std::unique_ptr<IRltProto>> out;
    const int held = length;
    int start = rIndex;
    int consumed = 0;
    while (consumed < held) {
        // The frame's length field, read where it starts (the held bytes may be
        // fewer than 4 here: that is an incomplete frame).
        const int have = held - consumed - ProtocolFactory::PROTO_HEADER_SIZE;
        if (have < 0) {
            Engine::Debug::LogWarning("协议解析出错，缓冲区长度小于协议长度 " + std::to_string(have) + "/4");
            break;
        }
        rIndex = start;
        const std::int32_t len = ReadInt();
        if (len < 2) {
            Engine::Debug::LogError("协议解析出错，协议长度小于2");
            rIndex = start;
            break;
        }
        if (have < len) {
            Engine::Debug::LogWarning("协议解析出错，缓冲区长度小于协议长度 " + std::to_string(have) + "/" +
                                      std::to_string(len));
            rIndex = start;
            break;
        }
        const std::uint16_t id = ReadUShort();
        const int body = len - 2;
        const int bodyStart = rIndex;
        std::unique_ptr<IRltProto> proto;
        if (ProtocolFactory::Instance().IsCompressed(id)) {
            Engine::Debug::LogError("null proto " + std::to_string(id) + " (compressed bodies are not read yet)");
        } else {
            // The decoder sees exactly this frame's body: a copy, so it cannot read on
            // into the next frame whatever its table says.
            ByteBuffer frame(body > 0 ? body : 1);
            std::vector<std::uint8_t> bytesOfBody = ReadBytes(body);
            frame.WriteBytes(bytesOfBody, body);
            proto = ProtocolFactory::Instance().CreateProto(id, frame, body);
            if (!proto)
                Engine::Debug::LogError("null proto " + std::to_string(id));
        }
        (void)bodyStart;
        if (proto)
            out.push_back(std::move(proto));
        const int frameSize = len + ProtocolFactory::PROTO_HEADER_SIZE;
        start += frameSize;
        if (start >= size)
            start -= size;
        rIndex = start;
        length -= frameSize;
        consumed += frameSize;
    }
    rIndex %= size;
    return out;
}

} // namespace Velmo::Networking
