// The built-in codecs of the script message tables.
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/Compression/CompressionHelper.h"
#include "net/BasicArraySerializer.h"
#include "net/BigStringSerializer.h"
#include "net/ByteBuffer.h"
#include "net/CustomArraySerializer.h"
#include "net/ExtraArraySerializer.h"
#include "net/ProtoArraySerializer.h"
#include "net/ProtocolFactory.h"
#include "net/ReqLuaMessage.h"
#include "net/SerializeJsonTools.h"
#include "net/VariantArraySerializer.h"
#include "platform/engine/Debug.h"

namespace Velmo::Networking {

namespace {

using Engine::Json;
using Bytes = std::vector<std::uint8_t>;

// A nested message body unzips to at most this many bytes.
constexpr std::size_t MAX_NESTED_BODY = 16u << 20;

// Appends the raw bytes of v in the machine's own byte order. The type of the argument alone sets
// how many bytes go out, so callers cast to the exact wire type first. The copy goes through
// memcpy because the offset in out need not be aligned for T.
template <typename T>
void Put(Bytes& out, T v) {
    const std::size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

// The array's element count as a 16-bit count (0 for a value that is no array).
std::uint16_t Count(const Json& value, const ProtoDataType& table) {
    // A null or missing field is therefore written as an empty array, and reads back as [] and not
    // as null.
    if (!value.is_array())
        return 0;
    // Without this check the cast below would wrap: 65536 elements would be announced as 0 while
    // their bytes still followed.
    if (value.size() > 65535)
        throw std::runtime_error("field " + table.Name + ": " + std::to_string(value.size()) +
                                 " elements, more than 65535");
    return static_cast<std::uint16_t>(value.size());
}

// Overwrites two bytes that are already in out at offset at; it does not grow the buffer, so a
// count must have been Put there before.
void PatchCount(Bytes& out, std::size_t at, std::size_t count) {
    const auto c = static_cast<std::uint16_t>(count);
    std::memcpy(out.data() + at, &c, sizeof c);
}

// Array tables describe their element in the first entry. The reference points into table and
// lives as long as it does.
const ProtoDataType& ElementType(const ProtoDataType& table) {
    if (table.Table.empty())
        throw std::runtime_error("field " + table.Name + ": the array's table names no element type");
    return table.Table[0];
}

void WarnCount(int count, const ProtoDataType& table, bool withName) {
    // Only logs; a longer array is still read in full.
    if (count > SerializeJsonTools::ARRAY_WARN_COUNT)
        Engine::Debug::LogWarning("array len:" + std::to_string(count) + (withName ? ",at " + table.Name : ""));
}

const Json& Member(const Json& element, const std::string& key, const ProtoDataType& table) {
    if (!element.is_object())
        throw std::runtime_error("field " + table.Name + ": an element is " + Engine::JsonUtil::TypeName(element) +
                                 ", not an object");
    // A missing key yields a reference to this shared null, so callers can treat absent and null
    // alike. Otherwise the reference points into element and is valid only while element is.
    static const Json absent;
    auto it = element.find(key);
    return it == element.end() ? absent : *it;
}

} // namespace

// ---- BasicArray ----------------------------------------------------------------------

Bytes BasicArraySerializer::ProtoType2Bytes(const Json& value, const ProtoDataType& table) {
    Bytes out;
    const std::uint16_t n = Count(value, table);
    // The count goes out before the element type is looked up, so an empty array encodes to two
    // zero bytes even when the table names no element type.
    Put(out, n);
    if (n == 0)
        return out;
    const ProtoDataType& element = ElementType(table);
    // Each element is itself the value to write, hence false; the codecs whose elements are
    // objects pass the whole object and true with each field.
    for (const Json& e : value)
        SerializeJsonTools::AppendObjectBytes(out, e, element, false);
    return out;
}

Json BasicArraySerializer::Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer,
                                           const ProtoTables& allProtos) {
    const int n = buffer.ReadUShort();
    WarnCount(n, table, true);
    Json out = Json::array();
    if (n == 0)
        return out;
    const ProtoDataType& element = ElementType(table);
    for (int i = 0; i < n; ++i)
        out.push_back(SerializeJsonTools::GetObject(element, buffer, allProtos));
    return out;
}

// ---- CustomArray ---------------------------------------------------------------------

Bytes CustomArraySerializer::ProtoType2Bytes(const Json& value, const ProtoDataType& table) {
    Bytes out;
    // Layout: a 16-bit count, then the fields of each element back to back. No field count or name
    // is written, so both ends must hold the same fields in the same order: 2 elements under a
    // 3-field table give the count 2 and then six values.
    Put(out, Count(value, table));
    if (!value.is_array())
        return out;
    for (const Json& e : value)
        for (const ProtoDataType& field : table.Table)
            SerializeJsonTools::AppendObjectBytes(out, e, field, true);
    return out;
}

Json CustomArraySerializer::Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer,
                                            const ProtoTables& allProtos) {
    const int n = buffer.ReadUShort();
    WarnCount(n, table, true);
    Json out = Json::array();
    for (int i = 0; i < n; ++i) {
        // The element itself is counted, not just its fields: under a table without fields an
        // element takes no bytes, so the length of the buffer would not bound how many objects
        // this loop makes.
        SerializeJsonTools::CountDecoded(1);
        Json object = Json::object();
        for (const ProtoDataType& field : table.Table)
            object[field.Name] = SerializeJsonTools::GetObject(field, buffer, allProtos);
        out.push_back(std::move(object));
    }
    return out;
}

// ---- VariantArray --------------------------------------------------------------------

Bytes VariantArraySerializer::ProtoType2Bytes(const Json& value, const ProtoDataType& table) {
    Bytes out;
    // A provisional count, which keeps the first two bytes reserved; it is corrected once the
    // number of elements really written is known.
    Put(out, Count(value, table));
    if (!value.is_array() || value.empty())
        return out;
    // The name of the first table entry is the key under which every element carries its variant
    // number.
    const std::string& key = ElementType(table).Name;
    std::size_t written = 0;
    for (const Json& e : value) {
        const std::int64_t type = SerializeJsonTools::ToInteger(Member(e, key, table), -32768, 32767, key);
        // TableMap turns the variant number into an index in table.Table, where the variant's own
        // field list is found.
        auto it = table.TableMap.find(static_cast<std::int32_t>(type));
        if (it == table.TableMap.end()) {
            Engine::Debug::LogError("not support type " + std::to_string(type));
            // Nothing has been appended for this element yet, so skipping it leaves no partial
            // bytes behind.
            continue;
        }
        const ProtoDataType& variant = table.Table[it->second];
        // The field count travels in a single byte, so a larger table could not be announced
        // correctly.
        if (variant.Table.size() > 255)
            throw std::runtime_error("field " + table.Name + ": variant " + std::to_string(type) + " has " +
                                     std::to_string(variant.Table.size()) + " fields, more than 255");
        Put(out, static_cast<std::int16_t>(type));
        out.push_back(static_cast<std::uint8_t>(variant.Table.size()));
        for (const ProtoDataType& field : variant.Table)
            SerializeJsonTools::AppendObjectBytes(out, e, field, true);
        ++written;
    }
    // Replaces the provisional count with the elements that were written: of 3 elements with one
    // unknown variant, the header changes from 3 to 2. Otherwise the reader would look for a third
    // element that is not there.
    PatchCount(out, 0, written);
    return out;
}

Json VariantArraySerializer::Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer,
                                             const ProtoTables& allProtos) {
    const int n = buffer.ReadUShort();
    WarnCount(n, table, false);
    Json out = Json::array();
    if (n == 0)
        return out;
    const std::string& key = ElementType(table).Name;
    for (int i = 0; i < n; ++i) {
        const std::int16_t type = buffer.ReadShort();
        auto it = table.TableMap.find(type);
        if (it == table.TableMap.end()) {
            Engine::Debug::LogError("not support type " + std::to_string(type));
            continue;
        }
        const ProtoDataType& variant = table.Table[it->second];
        const std::size_t fields = buffer.ReadByte();
        Json object = Json::object();
        object[key] = type;
        // A sender may announce fewer fields than this table knows; the later names are then
        // absent from the object. With 2 announced and 4 in the table, only the first two are set.
        for (std::size_t f = 0; f < fields && f < variant.Table.size(); ++f)
            object[variant.Table[f].Name] = SerializeJsonTools::GetObject(variant.Table[f], buffer, allProtos);
        out.push_back(std::move(object));
    }
    return out;
}

// ---- BigString -----------------------------------------------------------------------

Bytes BigStringSerializer::ProtoType2Bytes(const Json& value, const ProtoDataType& table) {
    const std::string text = SerializeJsonTools::ToText(value, table.Name);
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("field " + table.Name + ": text longer than a 32-bit count");
    Bytes out;
    // The prefix counts bytes, not characters, and is 32 bits wide: "abc" becomes the number 3 and
    // three bytes, seven in all.
    Put(out, static_cast<std::int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

Json BigStringSerializer::Bytes2ProtoType(const ProtoDataType&, ByteBuffer& buffer, const ProtoTables&) {
    return buffer.ReadBigString();
}

// ---- ProtoArray ----------------------------------------------------------------------

Bytes ProtoArraySerializer::ProtoType2Bytes(const Json& value, const ProtoDataType& table) {
    Bytes out;
    const std::uint16_t n = Count(value, table);
    Put(out, n);
    if (n == 0)
        return out;
    for (const Json& e : value) {
        const auto id =
            static_cast<std::uint16_t>(SerializeJsonTools::ToInteger(Member(e, "ID", table), 0, 65535, "ID"));
        const Json& data = Member(e, "Data", table);
        // Data may be JSON text, which is passed on as it stands, or any other JSON value, which
        // is turned into text first.
        const ReqLuaMessage message(id, data.is_string() ? data.get<std::string>() : Engine::JsonUtil::Dump(data));
        const Bytes body = ProtocolFactory::Instance().GetLuaProtocolBytes(message);
        // Leaves room for the 2 added below, so that the length still fits a signed 32-bit number.
        if (body.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 2))
            throw std::runtime_error("field " + table.Name + ": nested message too long");
        // The length covers the id as well as the body but not itself: a 10-byte body is written
        // as length 12, the id, then the 10 bytes.
        Put(out, static_cast<std::int32_t>(body.size() + 2));
        Put(out, id);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

Json ProtoArraySerializer::Bytes2ProtoType(const ProtoDataType& table, ByteBuffer& buffer,
                                           const ProtoTables& allProtos) {
    const int n = buffer.ReadUShort();
    Json out = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::int32_t len = buffer.ReadInt();
        const std::uint16_t id = buffer.ReadUShort();
        // The id has already been read, so len - 2 is what must still be in the buffer. Testing
        // len < 2 first keeps negative lengths away from the subtraction and from ReadBytes.
        if (len < 2 || len - 2 > buffer.Readable())
            throw std::runtime_error("field " + table.Name + ": nested message " + std::to_string(id) + " of length " +
                                     std::to_string(len) + " does not fit");
        auto proto = allProtos.find(id);
        if (proto == allProtos.end() || !proto->second)
            throw std::runtime_error("proto " + std::to_string(id) + " not add");
        // The nested body is read by its length, so that a table that stops early or a
        // compressed body leaves the following elements where they are.
        Bytes body = buffer.ReadBytes(len - 2);
        // The size limit applies to the unzipped result, since a short compressed body can expand
        // to a very large one.
        if (ProtocolFactory::Instance().IsCompressed(id))
            body = Compression::CompressionHelper::ZipDecompress(body, MAX_NESTED_BODY);
        // An empty body still asks for a capacity of 1, not 0.
        ByteBuffer nested(body.empty() ? 1 : static_cast<int>(body.size()));
        nested.WriteBytes(body, static_cast<int>(body.size()));
        Json object = Json::object();
        SerializeJsonTools::FillObject(object, *proto->second, nested, 1, allProtos);
        Json element = Json::object();
        element["ID"] = id;
        // Data is always handed back as JSON text, so an element that was encoded from an object
        // returns with a string in its place.
        element["Data"] = Engine::JsonUtil::Dump(object);
        out.push_back(std::move(element));
    }
    return out;
}

// ---- ExtraArray ----------------------------------------------------------------------

Bytes ExtraArraySerializer::ProtoType2Bytes(const Json& value, const ProtoDataType& table) {
    Bytes out;
    // Layout: a 16-bit element count, then for each element a kind byte, a 16-bit value count and
    // the values. Kind 1 stores 2 bytes a value, kind 2 stores 4 and kind 3 stores 8, so kind 2
    // with [7, 9] takes 1 + 2 + 8 = 11 bytes.
    Put(out, Count(value, table));
    if (!value.is_array())
        return out;
    for (const Json& e : value) {
        const auto kind =
            static_cast<std::uint8_t>(SerializeJsonTools::ToInteger(Member(e, "type", table), 0, 255, "type"));
        const Json& values = Member(e, "array", table);
        const std::uint16_t count = Count(values, table);
        out.push_back(kind);
        Put(out, count);
        // Other kinds send their header but no values. The reader follows the same rule, so the
        // two must change together.
        if (count == 0 || kind < 1 || kind > 3)
            continue;
        for (const Json& v : values) {
            if (kind == 1)
                Put(out, static_cast<std::int16_t>(SerializeJsonTools::ToInteger(v, -32768, 32767, "array")));
            else if (kind == 2)
                Put(out, static_cast<std::int32_t>(
                             SerializeJsonTools::ToInteger(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max(), "array")));
            else
                Put(out, SerializeJsonTools::ToInteger(v, std::numeric_limits<std::int64_t>::min(),
                                                       std::numeric_limits<std::int64_t>::max(), "array"));
        }
    }
    return out;
}

Json ExtraArraySerializer::Bytes2ProtoType(const ProtoDataType&, ByteBuffer& buffer, const ProtoTables&) {
    const int n = buffer.ReadUShort();
    Json out = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::uint8_t kind = buffer.ReadByte();
        const int count = buffer.ReadUShort();
        Json values = Json::array();
        // For any other kind no value bytes are consumed, whatever the count says, and the element
        // comes back with an empty array.
        if (kind >= 1 && kind <= 3) {
            for (int v = 0; v < count; ++v) {
                if (kind == 1)
                    values.push_back(buffer.ReadShort());
                else if (kind == 2)
                    values.push_back(buffer.ReadInt());
                else
                    values.push_back(buffer.ReadLong());
            }
        }
        Json element = Json::object();
        element["type"] = static_cast<std::int32_t>(kind);
        element["array"] = std::move(values);
        out.push_back(std::move(element));
    }
    return out;
}

} // namespace Velmo::Networking
