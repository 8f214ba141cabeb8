#pragma once

#include "net/IJsonSerializer.h"
#include "net/InnerSerializerTypeCode.h"

namespace Velmo::Networking {

// An array of nested script messages {"ID", "Data" (JSON text)}: uint16 count, per
// element int32 (body length + 2), uint16 id and the body.
class ProtoArraySerializer : public IJsonSerializer {
public:
    ProtoArraySerializer() : IJsonSerializer(static_cast<std::int32_t>(InnerSerializerTypeCode::ProtoArray)) {}
    std::vector<std::uint8_t> ProtoType2Bytes(const Engine::Json& value, const ProtoDataType& table) override;
    Engine::Json Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) override;
};

} // namespace Velmo::Networking
