#pragma once

#include "net/IJsonSerializer.h"
#include "net/InnerSerializerTypeCode.h"

namespace Velmo::Networking {

// A text with an int32 byte count (for text longer than 65,535 bytes).
class BigStringSerializer : public IJsonSerializer {
public:
    BigStringSerializer() : IJsonSerializer(static_cast<std::int32_t>(InnerSerializerTypeCode::BigString)) {}
    std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) override;
    Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) override;
};

} // namespace Velmo::Networking
