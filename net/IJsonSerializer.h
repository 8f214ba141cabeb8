#pragma once

// A codec for one type code of the script message tables (the array and long-string
// codes): a JSON value to body bytes and back.

#include <cstdint>
#include <vector>

#include "net/ProtoDataType.h"
#include "platform/engine/JsonUtil.h"

namespace Velmo::Networking {

class ByteBuffer;

class IJsonSerializer {
public:
    explicit IJsonSerializer(std::int32_t type) : type_(type) {}
    virtual ~IJsonSerializer() = default;

    std::int32_t Type() const { return type_; }
    void SetType(std::int32_t type) { type_ = type; }

    // Throws when the value cannot be written in this form.
    virtual std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) = 0;
    // Reads at the buffer's read index, advancing it; throws on short or lying input.
    virtual Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer,
                                         const ProtoTables& allProtos) = 0;

private:
    std::int32_t type_;
};

} // namespace Velmo::Networking
