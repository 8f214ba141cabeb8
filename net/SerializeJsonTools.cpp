/*
 * Converts between JSON values and message bytes, guided by a type table that gives each field a
 * name and a numeric type code. Tables are parsed from JSON first; encoding and decoding then walk
 * them recursively, handling the plain codes in a switch and passing the others to serializers
 * kept in a shared registry. The bytes carry no field names or codes, so both ends need the same
 * table in the same order. InitSerializer has to run before a table with registry codes is used.
 * Scope objects count nesting per thread and stop input that goes too deep or decodes to too many
 * values.
 */
#include "net/SerializeJsonTools.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

#include "net/BasicArraySerializer.h"
#include "net/BigStringSerializer.h"
#include "net/ByteBuffer.h"
#include "net/CustomArraySerializer.h"
#include "net/ExtraArraySerializer.h"
#include "net/ProtoArraySerializer.h"
#include "net/VariantArraySerializer.h"
#include "platform/engine/Debug.h"

namespace Velmo::Networking {

namespace {

using Engine::Json;
using Bytes = std::vector<std::uint8_t>;

// The map is created on first use, so a registration made during static initialisation of another
// source still finds it ready.
std::map<std::int32_t, std::shared_ptr<IJsonSerializer>>& Serializers() {
    static std::map<std::int32_t, std::shared_ptr<IJsonSerializer>> serializers;
    return serializers;
}

// Nesting and size of what one message decodes to: the type tables may nest messages
// in messages (a message's table may hold arrays of itself), so the input, not the
// tables, decides how deep and how many; both are bounded per thread.
struct DecodeState {
    int depth = 0;
    std::int64_t budget = 0;
};
// Being per thread, the counters let several threads convert messages at once without a lock or a
// mixed count.
thread_local DecodeState decoding;
thread_local int encodingDepth = 0;

// Opened once for each value decoded. The outermost scope sets the budget, and nested ones draw on
// it, so the limit covers the whole message however its values are spread.
class DecodeScope {
public:
    explicit DecodeScope(ByteBuffer& buffer) {
        // With 10 readable bytes the budget is 65536 + 80 = 65616 values. The fixed part leaves
        // room for small messages, and the rest grows with the input.
        if (decoding.depth == 0)
            decoding.budget = 65536 + 8 * static_cast<std::int64_t>(buffer.Readable());
        if (++decoding.depth > SerializeJsonTools::MAX_DEPTH) {
            // A constructor that throws gets no destructor call, so the level is given back by
            // hand. Otherwise depth would never return to 0 on this thread and later messages
            // would not get a fresh budget.
            --decoding.depth;
            throw std::runtime_error("message nests deeper than " + std::to_string(SerializeJsonTools::MAX_DEPTH));
        }
        if (--decoding.budget < 0) {
            --decoding.depth;
            throw std::runtime_error("message decodes to more values than its bytes carry");
        }
    }
    ~DecodeScope() { --decoding.depth; }
    DecodeScope(const DecodeScope&) = delete;
    DecodeScope& operator=(const DecodeScope&) = delete;
};

// The encoding counterpart limits depth only; it keeps no count of values. As above, the failing
// constructor undoes its own increment.
class EncodeScope {
public:
    EncodeScope() {
        if (++encodingDepth > SerializeJsonTools::MAX_DEPTH) {
            --encodingDepth;
            throw std::runtime_error("message nests deeper than " + std::to_string(SerializeJsonTools::MAX_DEPTH));
        }
    }
    ~EncodeScope() { --encodingDepth; }
    EncodeScope(const EncodeScope&) = delete;
    EncodeScope& operator=(const EncodeScope&) = delete;
};

// Appends the value's memory as it stands, in the byte order of the host: on a little-endian
// machine the 16-bit value 258 becomes the bytes 2, 1. memcpy is used because the position in out
// need not be aligned for T.
template <typename T>
void Put(Bytes& out, T v) {
    const std::size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

[[noreturn]] void CannotConvert(const Json& value, const std::string& name, const char* to) {
    throw std::runtime_error("field " + name + ": cannot convert " + Engine::JsonUtil::TypeName(value) + " to " + to);
}

// Accepts numbers, booleans and text that is a number to its last character: "1.5" passes, "1.5x"
// does not. Null, arrays and objects throw.
double ToDouble(const Json& value, const std::string& name) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // For empty text strtod stops where it began, which is also the end of the text, so
        // emptiness needs its own test.
        if (!s.empty() && end == s.c_str() + s.size())
            return d;
    }
    CannotConvert(value, name, "a number");
}

// Any number but 0 is true. Text has to spell true or false, in any letter case; the text "1" is
// refused although the number 1 is accepted.
bool ToBool(const Json& value, const std::string& name) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true")
            return true;
        if (s == "false")
            return false;
    }
    CannotConvert(value, name, "bool");
}

void PutText16(Bytes& out, const std::string& text, const std::string& name) {
    // The prefix has 16 bits and counts bytes, not characters. Without this check a text of 65536
    // bytes would be written with length 0, and the reader would take its content for the next
    // fields.
    if (text.size() > 65535)
        throw std::runtime_error("field " + name + ": text of " + std::to_string(text.size()) +
                                 " bytes is longer than 65535");
    Put(out, static_cast<std::uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

// ---- type tables ---------------------------------------------------------------------

ProtoDataType ProtoDataType::Parse(std::string_view json) {
    return FromJson(Engine::JsonUtil::Parse(json, "proto type table"));
}

// Keys match in any letter case, unknown keys are skipped, and a null leaves the member at its
// default. Each nested Table entry is parsed one level deeper, so the depth limit ends the
// recursion before the input can exhaust the stack.
ProtoDataType ProtoDataType::FromJson(const Json& json, int depth) {
    if (depth > MAX_DEPTH)
        throw Engine::JsonError("proto type table nests deeper than " + std::to_string(MAX_DEPTH));
    if (!json.is_object())
        throw Engine::JsonError("proto type table: expected an object, got " + Engine::JsonUtil::TypeName(json));
    ProtoDataType t;
    auto same = [](const std::string& a, const char* b) {
        // The sizes are compared first because std::equal gets no end for b and would run past a
        // shorter key.
        return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& [key, value] : json.items()) {
        if (value.is_null())
            continue;
        if (same(key, "Name")) {
            if (!value.is_string())
                throw Engine::JsonError("proto type table: Name is " + Engine::JsonUtil::TypeName(value));
            t.Name = value.get<std::string>();
        } else if (same(key, "Type")) {
            t.Type = Engine::JsonUtil::ToInt(value, "proto type table Type");
        } else if (same(key, "Table")) {
            if (!value.is_array())
                throw Engine::JsonError("proto type table: Table is " + Engine::JsonUtil::TypeName(value));
            for (const Json& entry : value)
                t.Table.push_back(FromJson(entry, depth + 1));
        } else if (same(key, "StopDecodeIfNotEqual")) {
            if (!value.is_boolean())
                throw Engine::JsonError("proto type table: StopDecodeIfNotEqual is " +
                                        Engine::JsonUtil::TypeName(value));
            t.StopDecodeIfNotEqual = value.get<bool>();
        } else if (same(key, "CheckValue")) {
            t.CheckValue = Engine::JsonUtil::ToInt(value, "proto type table CheckValue");
        }
    }
    // Maps a type code to its place in Table. When a code repeats, the last entry wins: codes 9,
    // 18, 9 give 9 -> 2 and 18 -> 1.
    for (std::size_t i = 0; i < t.Table.size(); ++i)
        t.TableMap[t.Table[i].Type] = i;
    return t;
}

// ---- conversions ---------------------------------------------------------------------

std::int64_t SerializeJsonTools::ToInteger(const Json& value, std::int64_t min, std::int64_t max,
                                           const std::string& name) {
    // Unsigned values are taken first, since the library also reports them as integers and one
    // above the int64 maximum would turn negative below. This branch does not look at min, so it
    // relies on min being 0 or less and max not being negative, as in the calls here.
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(max))
            throw std::runtime_error("field " + name + ": " + std::to_string(v) + " is out of range");
        return static_cast<std::int64_t>(v);
    }
    std::int64_t v = 0;
    if (value.is_number_integer()) {
        v = value.get<std::int64_t>();
    } else if (value.is_boolean()) {
        v = value.get<bool>() ? 1 : 0;
    } else if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // The whole text has to be one decimal integer. "12a", " 12" and "+12" are refused, as is
        // a number too large for int64.
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (error != std::errc() || end != s.data() + s.size())
            CannotConvert(value, name, "an integer");
    } else if (value.is_number_float()) {
        // Rounded to the nearest, ties to even.
        const double d = std::nearbyint(value.get<double>());
        // The negated form also rejects NaN, which fails every comparison. The last test is needed
        // because the int64 maximum rounds up to 2^63 as a double: a value of exactly 2^63 would
        // pass the range test and then overflow in the cast. In range, 2.5 gives 2 and 3.5 gives
        // 4.
        if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)) || d >= 9223372036854775808.0)
            throw std::runtime_error("field " + name + ": " + Engine::JsonUtil::Dump(value) + " is out of range");
        v = static_cast<std::int64_t>(d);
    } else {
        CannotConvert(value, name, "an integer");
    }
    // Signed integers, booleans and text meet their range check here; the other two kinds were
    // checked in their own branches.
    if (v < min || v > max)
        throw std::runtime_error("field " + name + ": " + std::to_string(v) + " is out of range");
    return v;
}

// Kept apart from ToInteger because the upper half of the uint64 range does not fit that method's
// int64 result.
std::uint64_t SerializeJsonTools::ToUInt64(const Json& value, const std::string& name) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        std::uint64_t v = 0;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (error == std::errc() && end == s.data() + s.size())
            return v;
    }
    if (value.is_number_float()) {
        const double d = std::nearbyint(value.get<double>());
        // The bound is 2^64, which a double holds exactly, so it must be excluded. NaN fails both
        // tests and is reported as out of range.
        if (d >= 0.0 && d < 18446744073709551616.0)
            return static_cast<std::uint64_t>(d);
        throw std::runtime_error("field " + name + ": " + Engine::JsonUtil::Dump(value) + " is out of range");
    }
    // What is left are negative integers, booleans and text that did not parse. The text "-5"
    // fails the unsigned parse above, is read here as -5 and is then refused as below 0.
    return static_cast<std::uint64_t>(ToInteger(value, 0, std::numeric_limits<std::int64_t>::max(), name));
}

// Numbers and booleans become their JSON spelling, so 12 is sent as "12" and true as "true". Null
// is refused and not sent as empty text.
std::string SerializeJsonTools::ToText(const Json& value, const std::string& name) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number() || value.is_boolean())
        return Engine::JsonUtil::Dump(value);
    CannotConvert(value, name, "a string");
}

// ---- codecs --------------------------------------------------------------------------

void SerializeJsonTools::InitSerializer() {
    static std::once_flag once;
    // Every script table registration calls this, so the set-up has to run once only. If it
    // throws, call_once lets the next call try again.
    std::call_once(once, [] {
        RegisterCustomSerializer(std::make_shared<BasicArraySerializer>());
        RegisterCustomSerializer(std::make_shared<CustomArraySerializer>());
        RegisterCustomSerializer(std::make_shared<VariantArraySerializer>());
        RegisterCustomSerializer(std::make_shared<BigStringSerializer>());
        RegisterCustomSerializer(std::make_shared<ProtoArraySerializer>());
        RegisterCustomSerializer(std::make_shared<ExtraArraySerializer>());
    });
}

void SerializeJsonTools::RegisterCustomSerializer(std::shared_ptr<IJsonSerializer> serializer) {
    if (!serializer)
        return;
    auto& serializers = Serializers();
    const std::int32_t code = serializer->Type();
    // The first serializer for a code stays. One registered before InitSerializer therefore takes
    // precedence over the built-in one with the same code. Codes handled in the switches below
    // never reach the registry.
    if (serializers.count(code) != 0) {
        Engine::Debug::LogWarning("[Serializer] 重复注册序列化器，TypeCode " + std::to_string(code));
        return;
    }
    serializers[code] = std::move(serializer);
}

// ---- encoding ------------------------------------------------------------------------

std::vector<std::uint8_t> SerializeJsonTools::GetObjectBytes(const Json& data, const ProtoDataType& table,
                                                             bool isRootData) {
    Bytes out;
    AppendObjectBytes(out, data, table, isRootData);
    return out;
}

// With isRootData set, data is the object that holds the field, and the value is looked up by the
// table's name; otherwise data is the value itself. Bytes are added as the walk goes on, so after
// an exception out may hold part of a message and should be discarded.
void SerializeJsonTools::AppendObjectBytes(Bytes& out, const Json& data, const ProtoDataType& table, bool isRootData) {
    EncodeScope scope;
    static const Json absent;
    const Json* value = &data;
    if (isRootData) {
        if (!data.is_object())
            throw std::runtime_error("field " + table.Name + ": the value holding it is " +
                                     Engine::JsonUtil::TypeName(data) + ", not an object");
        auto it = data.find(table.Name);
        if (it == data.end()) {
            // A missing field goes on as null. The plain codes then throw because null does not
            // convert, while a registered serializer decides for itself what null means.
            Engine::Debug::LogError("field " + table.Name + " not found");
            value = &absent;
        } else {
            value = &*it;
        }
    }
    const Json& v = *value;
    const std::string& name = table.Name;
    switch (table.Type) {
    case 1:
        // The entries are fields of v, so each is looked up by name in it. Neither a count nor a
        // marker is written around them.
        for (const ProtoDataType& entry : table.Table)
            AppendObjectBytes(out, v, entry, true);
        return;
    case 3:
        out.push_back(ToBool(v, name) ? 1 : 0);
        return;
    case 5:
        // The range is checked before narrowing, here and in the integer cases below: 200 for this
        // code throws, where a bare cast would send -56.
        Put(out, static_cast<std::int8_t>(ToInteger(v, -128, 127, name)));
        return;
    case 6:
        Put(out, static_cast<std::uint8_t>(ToInteger(v, 0, 255, name)));
        return;
    case 7:
        Put(out, static_cast<std::int16_t>(ToInteger(v, -32768, 32767, name)));
        return;
    case 8:
        Put(out, static_cast<std::uint16_t>(ToInteger(v, 0, 65535, name)));
        return;
    case 9:
        Put(out, static_cast<std::int32_t>(ToInteger(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max(), name)));
        return;
    case 10:
        Put(out, static_cast<std::uint32_t>(ToInteger(v, 0, std::numeric_limits<std::uint32_t>::max(), name)));
        return;
    case 11:
        Put(out,
            ToInteger(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), name));
        return;
    case 12:
        Put(out, ToUInt64(v, name));
        return;
    case 13:
        Put(out, static_cast<float>(ToDouble(v, name)));
        return;
    case 14:
        Put(out, ToDouble(v, name));
        return;
    case 18:
        PutText16(out, ToText(v, name), name);
        return;
    default:
        break;
    }
    auto it = Serializers().find(table.Type);
    if (it == Serializers().end()) {
        Engine::Debug::LogError("type not found " + std::to_string(table.Type));
        // Leaving the field out is no option, because the reader would then take the following
        // bytes for it.
        throw std::runtime_error("type not found " + std::to_string(table.Type));
    }
    const Bytes bytes = it->second->ProtoType2Bytes(v, table);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// ---- decoding ------------------------------------------------------------------------

void SerializeJsonTools::CountDecoded(std::int64_t values) {
    // Charges values that do not open a scope of their own to the same budget. It has to be called
    // while a DecodeScope is open, as the outermost scope sets the budget afresh.
    decoding.budget -= values;
    if (decoding.budget < 0)
        throw std::runtime_error("message decodes to more values than its bytes carry");
}

// Reads one value at the buffer's current position and leaves the buffer behind it. The codes
// mirror those of AppendObjectBytes, so a change to one switch needs the same change in the other.
Json SerializeJsonTools::GetObject(const ProtoDataType& table, ByteBuffer& buffer, const ProtoTables& allProtos) {
    DecodeScope scope(buffer);
    switch (table.Type) {
    case 1: {
        Json object = Json::object();
        // Entries are read in table order, which is the order they were written in.
        // StopDecodeIfNotEqual has no effect at this level; FillObject is where it is applied.
        for (const ProtoDataType& entry : table.Table)
            object[entry.Name] = GetObject(entry, buffer, allProtos);
        return object;
    }
    case 3:
        return buffer.ReadBoolean();
    case 5:
        // The byte is read as unsigned, and the cast restores its sign: 255 becomes -1.
        return static_cast<std::int8_t>(buffer.ReadByte());
    case 6:
        return buffer.ReadByte();
    case 7:
        return buffer.ReadShort();
    case 8:
        return buffer.ReadUShort();
    case 9:
        return buffer.ReadInt();
    case 10:
        return buffer.ReadUInt();
    case 11:
        return buffer.ReadLong();
    case 12:
        return buffer.ReadUlong();
    case 13:
        return Engine::JsonUtil::FromFloat(buffer.ReadFloat());
    case 14:
        return buffer.ReadDouble();
    case 18:
        return buffer.ReadString();
    default:
        break;
    }
    auto it = Serializers().find(table.Type);
    if (it == Serializers().end()) {
        Engine::Debug::LogError("type not found " + std::to_string(table.Type));
        return nullptr;
    }
    return it->second->Bytes2ProtoType(table, buffer, allProtos);
}

// Decodes the entries of a table into ret, starting at indexOffset, and may end early on a check
// value. Fields already in ret stay unless an entry has the same name; a ret that is no object is
// replaced by an empty one.
void SerializeJsonTools::FillObject(Json& ret, const ProtoDataType& table, ByteBuffer& buffer, int indexOffset,
                                    const ProtoTables& allProtos) {
    // For a script message this is the outermost scope, so the budget is set here from the whole
    // body, and the top-level entries are already at depth 2.
    DecodeScope scope(buffer);
    if (!ret.is_object())
        ret = Json::object();
    // A negative offset counts as 0, and one past the end of the table decodes nothing.
    for (std::size_t i = indexOffset < 0 ? 0 : static_cast<std::size_t>(indexOffset); i < table.Table.size(); ++i) {
        const ProtoDataType& entry = table.Table[i];
        Json value = GetObject(entry, buffer, allProtos);
        bool stop = false;
        // Lets a leading status field cut a message short. With CheckValue 0, a decoded 5 ends the
        // loop and the later entries are neither read nor added to ret.
        if (entry.StopDecodeIfNotEqual) {
            try {
                stop = ToInteger(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), entry.Name) != entry.CheckValue;
            } catch (const std::runtime_error&) {
                stop = true; // no int32 at all: not the value checked for
            }
        }
        // The value is stored before the loop ends, so the caller can see which value stopped it.
        // The move has to follow the comparison above, which still needs the value.
        ret[entry.Name] = std::move(value);
        if (stop)
            break;
    }
}

} // namespace Velmo::Networking
