/*
 * Turns message records into body bytes and cuts a ring buffer of received bytes back into
 * records. Codecs are registered by id, either native ones or ones built from a script's JSON type
 * table, and both directions look them up in one shared factory. Sending yields only the body,
 * zipped when its id is marked compressed; the length and the id are not added here. Receiving
 * unzips each marked body and gives it to the factory, which tries script codecs before native
 * ones. An id has to be registered before its messages are sent or arrive.
 */
#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"

#include <stdexcept>

#include "core/Compression/CompressionHelper.h"
#include "net/SerializeJsonTools.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"

namespace Velmo::Networking {

ProtocolFactory& ProtocolFactory::Instance() {
    static ProtocolFactory instance;
    return instance;
}

void ProtocolFactory::AddProto(std::uint16_t id, const NativeProtoType& type, bool overwrite, bool zipCompression) {
    if (zipCompression)
        compressed_.insert(id);
    // The first registration of an id stays in force unless the caller asks for an overwrite.
    if (native_.count(id) != 0 && !overwrite)
        return;
    native_[id] = type;
}

const NativeProtoType* ProtocolFactory::FindProto(std::uint16_t id) const {
    auto it = native_.find(id);
    return it == native_.end() ? nullptr : &it->second;
}

void ProtocolFactory::AddLuaProto(std::uint16_t id, std::string_view typeJson, bool zipCompression) {
    SerializeJsonTools::InitSerializer();
    // Parsing comes before any change to the factory, so a malformed table throws and leaves an
    // earlier registration as it was. Both lambdas hold the shared table, so it outlives a later
    // replacement in tables_.
    auto table = std::make_shared<const ProtoDataType>(ProtoDataType::Parse(typeJson));
    if (zipCompression)
        compressed_.insert(id);
    tables_[id] = table;
    LuaProtoCodec codec;
    // The root's entry 0 is the id: bodies hold entries 1 on.
    codec.encode = [table](const std::string& json) {
        const Engine::Json data = Engine::JsonUtil::Parse(json, "script message");
        std::vector<std::uint8_t> out;
        // Each entry fetches its own field from data by name, so the order of the bytes is the
        // table's order, not that of the JSON text.
        for (std::size_t i = 1; i < table->Table.size(); ++i)
            SerializeJsonTools::AppendObjectBytes(out, data, table->Table[i], true);
        return out;
    };
    codec.decode = [this, table](ByteBuffer& buffer, int) {
        Engine::Json data = Engine::Json::object();
        // tables_ is read when a message arrives, not when the codec is made, so a nested message
        // may be registered after the one that holds it.
        SerializeJsonTools::FillObject(data, *table, buffer, 1, tables_);
        return Engine::JsonUtil::Dump(data);
    };
    lua_[id] = std::move(codec);
}

void ProtocolFactory::RegisterLuaProto(std::uint16_t id, LuaProtoCodec codec, bool zipCompression) {
    if (zipCompression)
        compressed_.insert(id);
    // A codec supplied whole has no type table. Without the erase, nested lookups would still find
    // the table of the id's former registration.
    tables_.erase(id);
    lua_[id] = std::move(codec);
}

bool ProtocolFactory::CheckIsLuaProto(std::uint16_t id) const {
    return lua_.count(id) != 0;
}

void ProtocolFactory::ClearLuaProto() {
    lua_.clear();
    tables_.clear();
}

std::vector<std::uint8_t> ProtocolFactory::GetLuaProtocolBytes(const ReqLuaMessage& message) const {
    auto it = lua_.find(message.ID());
    // A codec may come with an empty encode function; for sending, that counts the same as no
    // registration.
    if (it == lua_.end() || !it->second.encode)
        throw std::runtime_error("proto " + std::to_string(message.ID()) + " not add");
    std::vector<std::uint8_t> body = it->second.encode(message.Data);
    if (IsCompressed(message.ID()))
        return Compression::CompressionHelper::ZipCompress(body);
    return body;
}

std::vector<std::uint8_t> ProtocolFactory::GetCSProtocolBytes(const IProtocol& record) const {
    auto it = native_.find(record.ID());
    if (it == native_.end())
        throw std::runtime_error("proto " + std::to_string(record.ID()) + " not add");
    std::vector<std::uint8_t> body = it->second.write(record);
    if (IsCompressed(record.ID()))
        return Compression::CompressionHelper::ZipCompress(body);
    return body;
}

std::unique_ptr<IRltProto> ProtocolFactory::CreateProto(std::uint16_t id, ByteBuffer& buffer, int bodyLength) const {
    // A script codec wins over a native type with the same id. One without a decode function falls
    // through to the native lookup.
    if (auto it = lua_.find(id); it != lua_.end() && it->second.decode) {
        try {
            return std::make_unique<RltLuaMessage>(id, it->second.decode(buffer, bodyLength));
        } catch (const std::exception& e) {
            Engine::Debug::LogError("proto " + std::to_string(id) + " decode failed: " + e.what());
            // Null tells ReadProtocol to drop this one message; an exception from here would also
            // end the reading of the frames behind it.
            return nullptr;
        }
    }
    auto it = native_.find(id);
    if (it == native_.end()) {
        Engine::Debug::LogError("proto " + std::to_string(id) + " not add");
        return nullptr;
    }
    // Types that are only sent are registered without a read function, so a received id that maps
    // to one is refused here.
    if (!it->second.read) {
        Engine::Debug::LogError("proto " + std::to_string(id) + " is registered as " + it->second.name +
                                ", which is no result record");
        return nullptr;
    }
    try {
        std::unique_ptr<IRltProto> record = it->second.read(buffer);
        // A record starts with its class's default id, which may differ from the id it was
        // registered under, so the received one is set.
        record->SetID(id);
        return record;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("proto " + std::to_string(id) + " decode failed: " + e.what());
        return nullptr;
    }
}

// Takes every complete frame out of the ring. A frame is a 4-byte length, a 2-byte id and the
// body, and the length counts the id: a 10-byte body has length 12 and fills 16 bytes. Nullopt
// means fewer than 6 bytes are held; an empty list means that no frame yielded a record.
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
        // start is the one reliable frame position. The reads below move rIndex, so each early
        // exit puts it back, and an incomplete frame is read again from its length once more bytes
        // are in.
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
                // The cast comes first so that the product is computed in size_t and not in int.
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
            // An empty body still gets a buffer of one byte, as a ring of size 0 would break the
            // modulo arithmetic on its indexes.
            ByteBuffer frame(n > 0 ? n : 1);
            frame.WriteBytes(bytesOfBody, n);
            proto = ProtocolFactory::Instance().CreateProto(id, frame, n);
        }
        if (!proto)
            Engine::Debug::LogError("null proto " + std::to_string(id));
        if (proto)
            out.push_back(std::move(proto));
        // The step uses the length on the wire, not the unzipped size, and is taken even when the
        // message was dropped, so the next frame starts in the right place. In a ring of 1024, a
        // 16-byte frame at 1016 moves start to 1032, which wraps to 8.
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
