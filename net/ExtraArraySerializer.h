#pragma once

#include "net/IJsonSerializer.h"
#include "net/InnerSerializerTypeCode.h"

namespace Velmo::Networking {

// An array of {"type": kind, "array": [values]}: uint16 count, per element a byte
// kind, uint16 n and n int16 (kind 1), int32 (kind 2) or int64 (kind 3) values.
class ExtraArraySerializer : public IJsonSerializer {
public:
    ExtraArraySerializer() : IJsonSerializer(static_cast<std::int32_t>(InnerSerializerTypeCode::ExtraArray)) {}
    std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) override;
    Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) override;
};

} // namespace Velmo::Networking
