#pragma once

#include "net/IJsonSerializer.h"
#include "net/InnerSerializerTypeCode.h"

namespace Velmo::Networking {

// An array of values of the element type Table[0]: uint16 count, the values.
class BasicArraySerializer : public IJsonSerializer {
public:
    BasicArraySerializer() : IJsonSerializer(static_cast<std::int32_t>(InnerSerializerTypeCode::BasicArray)) {}
    std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) override;
    Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) override;
};

} // namespace Velmo::Networking
