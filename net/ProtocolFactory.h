#pragma once

// The message registry, as far as script messages go so far: per id, the codec of
// the protocol table the scripts registered (the script message serialiser installs
// it through RegisterLuaProto; tests register their own), and the ids whose bodies
// travel gzip-compressed. Native messages are not registered yet. Main thread for
// registration; encoding and decoding from any thread while nobody registers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/IProtocol.h"
#include "net/IRltProto.h"
#include "net/LuaMessages.h"

namespace Velmo::Networking {

class ByteBuffer;

// A script protocol table's two directions: JSON text to body bytes, and body bytes
// (bodyLength of them at the buffer's read index) back to JSON text. Either may
// throw; a decoder must read no more than bodyLength bytes.
struct LuaProtoCodec {
    std::function<std::vector<std::uint8_t>(const std::string& json)> encode;
    std::function<std::string(ByteBuffer& buffer, int bodyLength)> decode;
};

class ProtocolFactory {
public:
    static constexpr int PROTO_HEADER_SIZE = 4;
    static constexpr int PROTO_ID_SIZE = 2;

    static ProtocolFactory& Instance();

    // zipCompression adds the id to the compressed ids (never removed).
    void RegisterLuaProto(std::uint16_t id, LuaProtoCodec codec, bool zipCompression = false);
    bool CheckIsLuaProto(std::uint16_t id) const;
    // Ids whose bodies travel gzip-compressed.
    bool IsCompressed(std::uint16_t id) const { return compressed_.count(id) != 0; }
    // Drops every protocol table the scripts registered (the compressed ids stay).
    void ClearLuaProto();

    // The body bytes of a script request, compressed when its id is (throws when its
    // id has no table).
    std::vector<std::uint8_t> GetLuaProtocolBytes(const ReqLuaMessage& message) const;
    // The body bytes of a native record: no native record is registered yet, so this
    // throws "proto <id> not add".
    std::vector<std::uint8_t> GetCSProtocolBytes(const IProtocol& record) const;
    // The record for a received frame; null (with "proto <id> not add" logged) for an
    // id nobody registered, or when the body does not decode.
    std::unique_ptr<IRltProto> CreateProto(std::uint16_t id, ByteBuffer& buffer, int bodyLength) const;

private:
    std::map<std::uint16_t, LuaProtoCodec> lua_;
    std::set<std::uint16_t> compressed_;
};

} // namespace Velmo::Networking
