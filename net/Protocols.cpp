#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"

#include <stdexcept>

#include "core/Compression/CompressionHelper.h"
#include "platform/engine/Debug.h"

namespace Velmo::Networking {

ProtocolFactory& ProtocolFactory::Instance() {
    static ProtocolFactory instance;
    return instance;
}

void ProtocolFactory::RegisterLuaProto(std::uint16_t id, LuaProtoCodec codec, bool zipCompression) {
    if (zipCompression)
        compressed_.insert(id);
    lua_[id] = std::move(codec);
}

bool ProtocolFactory::CheckIsLuaProto(std::uint16_t id) const {
    return lua_.count(id) != 0;
}

void ProtocolFactory::ClearLuaProto() {
    lua_.clear();
}

std::vector<std::uint8_t> ProtocolFactory::GetLuaProtocolBytes(const ReqLuaMessage& message) const {
    auto it = lua_.find(message.ID());
    if (it == lua_.end() || !it->second.encode)
        throw std::runtime_error("proto " + std::to_string(message.ID()) + " not add");
    std::vector<std::uint8_t> body = it->second.encode(message.Data);
    if (IsCompressed(message.ID()))
        return Compression::CompressionHelper::ZipCompress(body);
    return body;
}

std::vector<std::uint8_t> ProtocolFactory::GetCSProtocolBytes(const IProtocol& record) const {
    throw std::runtime_error("proto " + std::to_string(record.ID()) + " not add");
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
            frameError_ = "协议解析出错，协议长度小于2";
            Engine::Debug::LogError(frameError_);
            rIndex = start;
            break;
        }
        // A frame the ring cannot hold whole would never complete: the stream is lost.
        if (len > size - ProtocolFactory::PROTO_HEADER_SIZE) {
            frameError_ = "协议解析出错，协议长度超过缓冲区 " + std::to_string(len) + "/" +
                          std::to_string(size - ProtocolFactory::PROTO_HEADER_SIZE);
            Engine::Debug::LogError(frameError_);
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
        std::vector<std::uint8_t> bytesOfBody = ReadBytes(body);
        std::unique_ptr<IRltProto> proto;
        bool readable = true;
        if (ProtocolFactory::Instance().IsCompressed(id)) {
            try {
                bytesOfBody = Compression::CompressionHelper::ZipDecompress(
                    bytesOfBody, static_cast<std::size_t>(size) * MAX_UNZIPPED_RINGS);
            } catch (const std::exception& e) {
                Engine::Debug::LogError("proto " + std::to_string(id) + " body does not unzip: " + e.what());
                readable = false;
            }
        }
        if (readable) {
            // The decoder sees exactly this frame's body: a copy, so it cannot read on
            // into the next frame whatever its table says.
            const int n = static_cast<int>(bytesOfBody.size());
            ByteBuffer frame(n > 0 ? n : 1);
            frame.WriteBytes(bytesOfBody, n);
            proto = ProtocolFactory::Instance().CreateProto(id, frame, n);
        }
        if (!proto)
            Engine::Debug::LogError("null proto " + std::to_string(id));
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
