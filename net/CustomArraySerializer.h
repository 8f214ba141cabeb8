#pragma once

#include "net/IJsonSerializer.h"
#include "net/InnerSerializerTypeCode.h"

namespace Velmo::Networking {

// An array of objects with the fields of Table: uint16 count, per element its fields.
class CustomArraySerializer : public IJsonSerializer {
public:
    CustomArraySerializer() : IJsonSerializer(static_cast<std::int32_t>(InnerSerializerTypeCode::CustomArray)) {}
    std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) override;
    Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) override;
};

} // namespace Velmo::Networking
