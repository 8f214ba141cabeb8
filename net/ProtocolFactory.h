#pragma once

// The message registry: per proto id, how its body is written and read. Native
// records (AddProto<T>) are written member by member through the core serializer;
// script messages carry a type table the scripts registered (AddLuaProto, through the
// script message serialiser) or a codec of their own (RegisterLuaProto). It also
// holds the ids whose bodies travel gzip-compressed. Main thread for registration;
// encoding and decoding from any thread while nobody registers.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Tools/SerializeTools.h"
#include "net/IProtocol.h"
#include "net/IRltProto.h"
#include "net/LuaMessages.h"
#include "net/PropertyIndexAttribute.h"
#include "net/ProtoDataType.h"
#include "platform/engine/Members.h"
#include "platform/engine/TypeName.h"

namespace Velmo::Networking {

class ByteBuffer;

// A script protocol table's two directions: JSON text to body bytes, and body bytes
// (bodyLength of them at the buffer's read index) back to JSON text. Either may
// throw; a decoder must read no more than bodyLength bytes.
struct LuaProtoCodec {
    std::function<std::vector<std::uint8_t>(const std::string& json)> encode;
    std::function<std::string(ByteBuffer& buffer, int bodyLength)> decode;
};

// How a native record type is built, written and read: its members (Members(), see
// platform/engine/Members.h) in body order (by PropertyIndexAttribute when any member
// carries one), each in the core serializer's form without null markers.
struct NativeProtoType {
    std::type_index type = typeid(void);
    std::string name;
    // The body of a record of this type (or derived from it); throws for another type.
    std::function<std::vector<std::uint8_t>(const IProtocol&)> write;
    // A record read from the body at the buffer's read index; throws on a short body.
    // Empty for a type that is no result record.
    std::function<std::unique_ptr<IRltProto>(Velmo::Core::Tools::ByteBuffer&)> read;

    template <typename T>
    static NativeProtoType Of();
};

class ProtocolFactory {
public:
    static constexpr int PROTO_HEADER_SIZE = 4;
    static constexpr int PROTO_ID_SIZE = 2;

    static ProtocolFactory& Instance();

    // A native record type for id: the first registration stays unless overwrite is
    // set; zipCompression adds the id to the compressed ids either way.
    void AddProto(std::uint16_t id, const NativeProtoType& type, bool overwrite, bool zipCompression);
    template <typename T>
    void AddProto(std::uint16_t id, bool overwrite, bool zipCompression) {
        AddProto(id, NativeProtoType::Of<T>(), overwrite, zipCompression);
    }
    // The registered native type of id (null when none).
    const NativeProtoType* FindProto(std::uint16_t id) const;

    // A script message from the JSON text of its type table (replacing an earlier one);
    // throws Engine::JsonError when the text is no table (nothing is registered then).
    void AddLuaProto(std::uint16_t id, std::string_view typeJson, bool zipCompression);
    // A script message with a codec of its own.
    void RegisterLuaProto(std::uint16_t id, LuaProtoCodec codec, bool zipCompression = false);
    bool CheckIsLuaProto(std::uint16_t id) const;
    // Ids whose bodies travel gzip-compressed.
    bool IsCompressed(std::uint16_t id) const { return compressed_.count(id) != 0; }
    bool IsCompressionProto(std::uint16_t id) const { return IsCompressed(id); }
    // Drops every script message (the compressed ids stay).
    void ClearLuaProto();
    // The script messages' type tables by id.
    const ProtoTables& LuaTables() const { return tables_; }

    // The body bytes of a script request, compressed when its id is (throws when its
    // id has no table, or the text does not encode).
    std::vector<std::uint8_t> GetLuaProtocolBytes(const ReqLuaMessage& message) const;
    // The body bytes of a native record, compressed when its id is; throws "proto <id>
    // not add" for an unregistered id.
    std::vector<std::uint8_t> GetCSProtocolBytes(const IProtocol& record) const;
    // The record for a received frame's body: a script message when the id has one,
    // else a native record; null (with "proto <id> not add" logged) for an id nobody
    // registered, or when the body does not decode.
    std::unique_ptr<IRltProto> CreateProto(std::uint16_t id, ByteBuffer& buffer, int bodyLength) const;

private:
    std::map<std::uint16_t, LuaProtoCodec> lua_;
    ProtoTables tables_;
    std::map<std::uint16_t, NativeProtoType> native_;
    std::set<std::uint16_t> compressed_;
};

template <typename T>
NativeProtoType NativeProtoType::Of() {
    static_assert(std::is_base_of_v<IProtocol, T>, "a native record is an IProtocol");
    using Tools = Velmo::Core::Tools::SerializeTools;
    using Buffer = Velmo::Core::Tools::ByteBuffer;
    struct Field {
        int key = 0;
        std::function<void(std::vector<std::uint8_t>&, const T&)> write;
        // False when decoding stops after this member.
        std::function<bool(Buffer&, T&)> read;
    };
    auto fields = std::make_shared<std::vector<Field>>();
    bool indexed = false;
    Engine::ForEachMember<T>([&](const auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        using V = typename M::Type;
        Field f;
        if constexpr (M::template Has<PropertyIndexAttribute>) {
            f.key = member.template Mark<PropertyIndexAttribute>().Index;
            indexed = true;
        }
        f.write = [member](std::vector<std::uint8_t>& out, const T& record) {
            Tools::AppendObjectBytes(out, member.Get(record), false);
        };
        f.read = [member](Buffer& buffer, T& record) {
            auto& field = member.Get(record);
            field = Tools::GetObject<V>(buffer, false);
            if constexpr (M::template Has<Velmo::Core::Tools::StopDecodeIfNotEqualAttribute<V>>)
                return field == member.template Mark<Velmo::Core::Tools::StopDecodeIfNotEqualAttribute<V>>().CheckValue;
            return true;
        };
        fields->push_back(std::move(f));
    });
    if (indexed)
        std::stable_sort(fields->begin(), fields->end(), [](const Field& a, const Field& b) { return a.key < b.key; });

    NativeProtoType t;
    t.type = typeid(T);
    t.name = Engine::TypeName<T>();
    t.write = [fields, name = t.name](const IProtocol& record) {
        const T* typed = dynamic_cast<const T*>(&record);
        if (!typed)
            throw std::runtime_error("proto " + std::to_string(record.ID()) + " is registered as " + name +
                                     ", not as the record's type");
        std::vector<std::uint8_t> out;
        for (const Field& f : *fields)
            f.write(out, *typed);
        return out;
    };
    if constexpr (std::is_base_of_v<IRltProto, T> && std::is_default_constructible_v<T>) {
        t.read = [fields](Buffer& buffer) -> std::unique_ptr<IRltProto> {
            auto record = std::make_unique<T>();
            for (const Field& f : *fields)
                if (!f.read(buffer, *record))
                    break;
            return record;
        };
    }
    return t;
}

} // namespace Velmo::Networking
