#pragma once

// Script messages between JSON and body bytes, field by field in the order of the
// id's type table (all integers little-endian):
//   1 object (its fields in order); 3 bool (1 byte); 5 sbyte, 6 byte; 7 int16,
//   8 uint16; 9 int32, 10 uint32; 11 int64, 12 uint64; 13 float; 14 double;
//   18 string (uint16 byte count, UTF-8); 101 to 106 the registered codecs.
// Encoding fails by exception (a value that does not convert, a missing table, an
// unknown code, a text or array longer than a 16-bit count). Decoding reads at the
// buffer's read index; short or lying input throws, and a message that would nest
// deeper than MAX_DEPTH or decode to more values than its bytes could carry is
// refused the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/IJsonSerializer.h"
#include "net/ProtoDataType.h"
#include "platform/engine/JsonUtil.h"

namespace Velmo::Networking {

class ByteBuffer;

class SerializeJsonTools {
public:
    static constexpr int MAX_DEPTH = 64;
    // Counts above this only warn.
    static constexpr int ARRAY_WARN_COUNT = 100;

    // Registers the six built-in codecs once.
    static void InitSerializer();
    // A codec for a code already taken is refused with a warning.
    static void RegisterCustomSerializer(std::shared_ptr<IJsonSerializer> serializer);

    // With isRootData the value is taken from data under table.Name (a missing key logs
    // "field <name> not found").
    static std::vector<std::uint8_t> GetObjectBytes(const Engine::Json& data, const ProtoDataType& table,
                                                    bool isRootData);
    static void AppendObjectBytes(std::vector<std::uint8_t>& out, const Engine::Json& data, const ProtoDataType& table,
                                  bool isRootData);
    static Engine::Json GetObject(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos);
    // Decodes the root fields from indexOffset on into ret; after a field marked
    // StopDecodeIfNotEqual whose value differs from CheckValue the rest stay absent.
    static void FillObject(Engine::Json& ret, const ProtoDataType& table, ByteBuffer& buffer, int indexOffset,
                           const ProtoTables& allProtos);

    // Counts values a codec builds without decoding them one by one (so that they count
    // against the message's bound); throws once the bound is passed.
    static void CountDecoded(std::int64_t values);

    // Conversions of the scalar codes, shared with the codecs.
    static std::int64_t ToInteger(const Engine::Json& value, std::int64_t min, std::int64_t max,
                                  const std::string& name);
    static std::uint64_t ToUInt64(const Engine::Json& value, const std::string& name);
    static std::string ToText(const Engine::Json& value, const std::string& name);
};

} // namespace Velmo::Networking
