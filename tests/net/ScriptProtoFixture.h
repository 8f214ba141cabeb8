/*
 * Helpers that register a plain-text script protocol and build the frame bytes a peer would send.
 */
#pragma once

// A script protocol table for tests: the JSON text's bytes are the body as they are.

#include <string>

#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"

namespace NetTest {

inline void RegisterTextProto(std::uint16_t id, bool zip = false) {
    Velmo::Networking::LuaProtoCodec codec;
    codec.encode = [](const std::string& json) { return std::vector<std::uint8_t>(json.begin(), json.end()); };
    codec.decode = [](Velmo::Networking::ByteBuffer& buffer, int bodyLength) {
        // Reads exactly the body length it is given, so a following frame stays untouched.
        auto bytes = buffer.ReadBytes(bodyLength);
        return std::string(bytes.begin(), bytes.end());
    };
    Velmo::Networking::ProtocolFactory::Instance().RegisterLuaProto(id, codec, zip);
}

inline std::string Frame(std::uint16_t id, const std::string& body) {
    std::string f;
    // The length covers the two id bytes and the body, so "abcd" gives 6. The body goes in as it
    // is: for a compressed id the caller passes zipped bytes.
    std::uint32_t len = static_cast<std::uint32_t>(body.size() + 2);
    for (int i = 0; i < 4; ++i)
        f.push_back(static_cast<char>((len >> (8 * i)) & 0xFF));
    f.push_back(static_cast<char>(id & 0xFF));
    f.push_back(static_cast<char>(id >> 8));
    return f + body;
}

} // namespace NetTest
