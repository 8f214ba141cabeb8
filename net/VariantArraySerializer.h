#pragma once

#include "net/IJsonSerializer.h"
#include "net/InnerSerializerTypeCode.h"

namespace Velmo::Networking {

// An array of variant objects: uint16 count, per element an int16 discriminator
// (stored under Table[0].Name), a byte field count and that variant's fields.
class VariantArraySerializer : public IJsonSerializer {
public:
    VariantArraySerializer() : IJsonSerializer(static_cast<std::int32_t>(InnerSerializerTypeCode::VariantArray)) {}
    std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) override;
    Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) override;
};

} // namespace Velmo::Networking
