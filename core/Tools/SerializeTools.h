/*
 * Turns typed values into bytes and back by compile-time recursion over each type's member list.
 * Write and Read choose a branch by type; composites go on to WriteComposite or ReadBody, which
 * reach WriteMembers or FillMembers and from there recurse for each member. Pointers to abstract
 * bases detour through WritePoly and ReadPoly, which use the tables RegisterType fills, so
 * registration has to come first. The two directions mirror each other, so a change to one branch
 * needs the same change in its twin, and both ends must use the same objectCanBeNull.
 */
#pragma once

// Records to bytes and back, member by member in declaration order, in the wire
// forms of the network messages (little-endian, no padding, no tags):
//   bool, byte, sbyte 1 byte; short, ushort 2; int, uint, float 4; long, ulong, double 8;
//   enum by underlying type: 16-bit signed 2 bytes, byte 1 byte, any other int32;
//   std::string      uint16 byte count + UTF-8 bytes;
//   BigString/BigBytes  int32 count + bytes;
//   std::vector<E>   uint16 element count + elements (arrays and lists alike);
//   record           its members (Engine::Member list, see platform/engine/Members.h;
//                    Engine::Rect and Engine::RectInt as x, y, width, height);
//   pointer to an abstract base   the concrete type's full name and module name as
//                    strings, then the object; only types registered with
//                    RegisterType<Base, T> are written or read.
// With objectCanBeNull every composite value (record, vector, BigString, BigBytes,
// optional, pointer) is preceded by a marker byte, 1 when a value follows and 0 for
// an absent one; without it an absent value cannot be written. Nullable members are
// std::optional, std::unique_ptr or std::shared_ptr.
// A text or list longer than 65,535 is refused (SerializeError naming the member),
// never written with a wrapped count. Decoding failures (short or lying input,
// unregistered types) throw, leaving the buffer's read index where it was.

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Tools/BigBytes.h"
#include "core/Tools/BigString.h"
#include "core/Tools/ByteBuffer.h"
#include "core/Tools/StopDecodeIfNotEqualAttribute.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Members.h"
#include "platform/engine/RectInt.h"
#include "platform/engine/TypeRegistry.h"

namespace Velmo::Core::Tools {

// Covers refusals made here; reads past the bytes held raise ByteBufferError instead, so a caller
// that decodes must expect both.
class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The members a record is written by: T::Members() unless specialised.
template <typename T>
struct RecordMembers {
    // The constraint removes Get for a type without Members(), which is how IsRecord tells records
    // from other types.
    static constexpr auto Get() requires requires { T::Members(); }
    { return T::Members(); }
};
// The order of this tuple is the order on the wire, so reordering it changes the format.
template <>
struct RecordMembers<Engine::Rect> {
    static constexpr auto Get() {
        using R = Engine::Rect;
        return std::make_tuple(Engine::Member("x", &R::x), Engine::Member("y", &R::y),
                               Engine::Member("width", &R::width), Engine::Member("height", &R::height));
    }
};
template <>
struct RecordMembers<Engine::RectInt> {
    static constexpr auto Get() {
        using R = Engine::RectInt;
        return std::make_tuple(Engine::Member("x", &R::x), Engine::Member("y", &R::y),
                               Engine::Member("width", &R::width), Engine::Member("height", &R::height));
    }
};

class SerializeTools {
public:
    // The largest value the uint16 count can carry.
    static constexpr size_t MAX_COUNT = 65535;
    // Nesting deeper than this (recursive records through pointers) is refused.
    static constexpr int MAX_DEPTH = 64;

    using Bytes = std::vector<std::uint8_t>;

    // The outermost value has no member name, so errors about it call it "value".
    template <typename T>
    static Bytes GetObjectBytes(const T& value, bool objectCanBeNull) {
        Bytes out;
        Write(out, value, objectCanBeNull, "value", 0);
        return out;
    }
    // When a member is refused, out keeps the bytes appended before it; the caller has to drop or
    // truncate them.
    template <typename T>
    static void AppendObjectBytes(Bytes& out, const T& value, bool objectCanBeNull) {
        Write(out, value, objectCanBeNull, "value", 0);
    }

    // One value of type T read at the buffer's read index.
    template <typename T>
    static T GetObject(ByteBuffer& buffer, bool objectCanBeNull) {
        // Inner reads move the index as they go, so a failure in the middle of a record can only
        // be undone from the position saved here.
        const int start = buffer.rIndex;
        try {
            T value{};
            Read(buffer, value, objectCanBeNull, "value", 0);
            return value;
        } catch (...) {
            buffer.rIndex = start;
            throw;
        }
    }

    // Decodes target's members from index indexOffset on, honouring the stop mark.
    template <typename T>
    static void FillObject(T& target, ByteBuffer& buffer, int indexOffset, bool objectCanBeNull) {
        // Only the read index is restored on failure: members decoded before the error keep their
        // new values in target. Members before indexOffset are left alone and consume no bytes.
        const int start = buffer.rIndex;
        try {
            FillMembers(target, buffer, indexOffset, objectCanBeNull, 0);
        } catch (...) {
            buffer.rIndex = start;
            throw;
        }
    }
    // Writes target's members from index indexOffset on.
    template <typename T>
    static void AppendMembers(Bytes& out, const T& value, int indexOffset, bool objectCanBeNull) {
        // Writes no marker for the record itself, matching FillObject; both sides must pass the
        // same indexOffset.
        WriteMembers(out, value, indexOffset, objectCanBeNull, 0);
    }

    // Allows T (derived from Base, default-constructible) where a Base pointer is
    // written or read, under its wire names.
    template <typename Base, typename T>
    static void RegisterType(std::string moduleName, std::string fullName = Engine::TypeName<T>()) {
        // Fills two tables that are used together: the registry finds a type by its wire names or
        // its object, and the codec map knows how to treat it as T.
        Poly<Base>::Types().template Register<T>(std::move(moduleName), fullName);
        // The lambdas capture nothing, so they convert to plain function pointers. Their
        // static_casts hold because the codec is looked up by the object's exact type.
        Poly<Base>::Codecs()[std::type_index(typeid(T))] = {[](Bytes& out, const Base& v, bool flag, int depth) {
                                                                // With markers on, this is the second marker of a
                                                                // polymorphic value: the bytes run 1, full name,
                                                                // module name, 1, members. The first says the
                                                                // pointer is set, this one that the record is
                                                                // present.
                                                                if (flag)
                                                                    out.push_back(1);
                                                                WriteMembers(out, static_cast<const T&>(v), 0, flag,
                                                                             depth);
                                                            },
                                                            [](ByteBuffer& buf, Base& v, bool flag, int depth) {
                                                                // Consumes that second marker; on 0 the newly
                                                                // created object keeps its defaults.
                                                                if (flag && buf.ReadByte() == 0)
                                                                    return;
                                                                FillMembers(static_cast<T&>(v), buf, 0, flag, depth);
                                                            }};
    }

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename E, typename A>
    struct IsVector<std::vector<E, A>> : std::true_type {};
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename E>
    struct IsOptional<std::optional<E>> : std::true_type {};
    template <typename T>
    struct IsPointer : std::false_type {};
    template <typename E>
    struct IsPointer<std::unique_ptr<E>> : std::true_type {};
    template <typename E>
    struct IsPointer<std::shared_ptr<E>> : std::true_type {};

    template <typename T>
    static constexpr bool IsRecord = requires {
        RecordMembers<T>::Get();
    };
    // Excluding char and long double sends them to the static_assert in Write and Read, so using
    // one as a member fails to compile.
    template <typename T>
    static constexpr bool IsPrimitive =
        std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, long double>;

    // Each Base has its own pair of tables, so a type registered for one base is unknown to
    // another.
    template <typename Base>
    struct Poly {
        struct Codec {
            void (*write)(Bytes&, const Base&, bool, int);
            void (*read)(ByteBuffer&, Base&, bool, int);
        };
        // A function-local static is built on first use, so registration from another static
        // initialiser finds it ready.
        static Engine::TypeRegistry<Base>& Types() {
            static Engine::TypeRegistry<Base> r;
            return r;
        }
        static std::map<std::type_index, Codec>& Codecs() {
            static std::map<std::type_index, Codec> c;
            return c;
        }
    };

    static void Put(Bytes& out, const void* p, size_t n) {
        if (n == 0)
            return; // p may be null (an empty vector's data)
        const size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, p, n);
    }
    // Copies the value's bytes as they lie in memory: on a little-endian machine the uint16 258
    // goes out as 02 01.
    template <typename T>
    static void PutValue(Bytes& out, T v) {
        Put(out, &v, sizeof v);
    }
    static void PutString16(Bytes& out, std::string_view s, std::string_view name);
    [[noreturn]] static void Refuse(std::string_view name, const std::string& why);
    // Depth 64 still passes and 65 is refused. Callers check before going deeper, which bounds the
    // stack for recursive records.
    static void CheckDepth(int depth, std::string_view name) {
        if (depth > MAX_DEPTH)
            Refuse(name, "nested deeper than " + std::to_string(MAX_DEPTH));
    }

    template <typename T>
    static constexpr bool IsComposite = IsVector<T>::value || IsOptional<T>::value || IsPointer<T>::value ||
                                        std::is_same_v<T, BigString> || std::is_same_v<T, BigBytes> || IsRecord<T>;

    // ---- writing -----------------------------------------------------------------

    template <typename T>
    static void Write(Bytes& out, const T& v, bool flag, std::string_view name, int depth) {
        // bool has to be tested before IsPrimitive, which also accepts it.
        if constexpr (std::is_same_v<T, bool>) {
            out.push_back(v ? 1 : 0);
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if constexpr (std::is_same_v<U, std::int16_t>)
                PutValue(out, static_cast<std::int16_t>(v));
            else if constexpr (std::is_same_v<U, std::uint8_t>)
                PutValue(out, static_cast<std::uint8_t>(v));
            else
                PutValue(out, static_cast<std::int32_t>(v));
        } else if constexpr (IsPrimitive<T>) {
            PutValue(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Strings get no marker even when flag is set, so an empty text is the bytes 00 00.
            PutString16(out, v, name);
        } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
            // The pointee type must itself be a composite: WriteComposite has no branch for
            // numbers or strings, so an optional<int> does not compile.
            if (!v) {
                if (!flag)
                    Refuse(name, "is absent and the form has no null markers");
                out.push_back(0);
                return;
            }
            using E = std::remove_cvref_t<decltype(*v)>;
            // Only an abstract pointee is written with type names. A pointer to a concrete class
            // writes the members of the declared class, whatever the object's real type.
            if constexpr (IsPointer<T>::value && std::is_polymorphic_v<E> && std::is_abstract_v<E>)
                WritePoly<E>(out, *v, flag, name, depth + 1);
            else
                WriteComposite(out, *v, flag, name, depth + 1);
        } else if constexpr (IsComposite<T>) {
            WriteComposite(out, v, flag, name, depth + 1);
        } else {
            static_assert(sizeof(T) == 0, "this type has no wire form");
        }
    }

    template <typename T>
    static void WriteComposite(Bytes& out, const T& v, bool flag, std::string_view name, int depth) {
        CheckDepth(depth, name);
        if (flag)
            out.push_back(1);
        if constexpr (std::is_same_v<T, BigString>) {
            // The count is a signed int32 and readers reject negative ones, so a larger size must
            // not reach the cast.
            if (v.Value.size() > 0x7FFFFFFF)
                Refuse(name, "is longer than a 32-bit count");
            PutValue(out, static_cast<std::int32_t>(v.Value.size()));
            Put(out, v.Value.data(), v.Value.size());
        } else if constexpr (std::is_same_v<T, BigBytes>) {
            if (v.Value.size() > 0x7FFFFFFF)
                Refuse(name, "is longer than a 32-bit count");
            PutValue(out, static_cast<std::int32_t>(v.Value.size()));
            Put(out, v.Value.data(), v.Value.size());
        } else if constexpr (IsVector<T>::value) {
            // Must precede the cast below, which would turn 65536 elements into a count of 0.
            if (v.size() > MAX_COUNT)
                Refuse(name, "has " + std::to_string(v.size()) + " elements, more than 65535");
            // With markers on, a vector<int16_t> of 1 and 2 becomes 01, 02 00, 01 00, 02 00:
            // marker, count, elements. Number elements carry no markers of their own.
            PutValue(out, static_cast<std::uint16_t>(v.size()));
            using E = typename T::value_type;
            for (const auto& e : v)
                Write(out, static_cast<const E&>(e), flag, name, depth); // vector<bool> hands proxies
        } else {
            WriteMembers(out, v, 0, flag, depth);
        }
    }

    template <typename T>
    static void WriteMembers(Bytes& out, const T& v, int indexOffset, bool flag, int depth) {
        // The index counts skipped members too, so an indexOffset of 2 leaves out the first two.
        // The comma fold runs left to right, which keeps the bytes in list order.
        int index = 0;
        std::apply(
            [&](const auto&... m) {
                ((index++ >= indexOffset ? Write(out, m.Get(v), flag, m.name, depth) : void()), ...);
            },
            RecordMembers<T>::Get());
    }

    template <typename Base>
    static void WritePoly(Bytes& out, const Base& v, bool flag, std::string_view name, int depth) {
        CheckDepth(depth, name);
        // Both lookups go by the object's dynamic type and finish before any byte of this value is
        // written.
        const auto* entry = Poly<Base>::Types().FindOf(v);
        auto codec = Poly<Base>::Codecs().find(std::type_index(typeid(v)));
        if (!entry || codec == Poly<Base>::Codecs().end())
            Refuse(name, "is of type " + Engine::TypeName(typeid(v)) + ", which is not registered for " +
                             Engine::TypeName<Base>());
        if (flag)
            out.push_back(1);
        // ReadPoly reads the names in this same order.
        PutString16(out, entry->fullName, name);
        PutString16(out, entry->moduleName, name);
        codec->second.write(out, v, flag, depth);
    }

    // ---- reading -----------------------------------------------------------------

    template <typename T>
    static void Read(ByteBuffer& buf, T& v, bool flag, std::string_view name, int depth) {
        // The branches follow the order of those in Write, so a type meets the same wire form in
        // both directions.
        if constexpr (std::is_same_v<T, bool>) {
            v = buf.ReadBoolean();
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // The number is cast without comparing it with the enumerators, so input can produce a
            // value that has no name; code that switches on it needs a default.
            if constexpr (std::is_same_v<U, std::int16_t>)
                v = static_cast<T>(buf.Read<std::int16_t>());
            else if constexpr (std::is_same_v<U, std::uint8_t>)
                v = static_cast<T>(buf.Read<std::uint8_t>());
            else
                v = static_cast<T>(buf.Read<std::int32_t>());
        } else if constexpr (IsPrimitive<T>) {
            v = buf.Read<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            v = buf.ReadString();
        } else if constexpr (IsOptional<T>::value) {
            // Checked before the marker is read, so nested input is cut off by depth as well as by
            // its length.
            CheckDepth(depth + 1, name);
            if (flag && buf.ReadByte() == 0) {
                v.reset();
                return;
            }
            // Any earlier content is replaced by a default value first, so nothing old shows
            // through members that are absent in the input.
            v.emplace();
            ReadBody(buf, *v, flag, name, depth + 1);
        } else if constexpr (IsPointer<T>::value) {
            using E = typename T::element_type;
            CheckDepth(depth + 1, name);
            // Without markers a pointer is taken as present, so a record that points to its own
            // type would recurse until the depth limit or the end of the bytes.
            if (flag && buf.ReadByte() == 0) {
                v.reset();
                return;
            }
            if constexpr (std::is_polymorphic_v<E> && std::is_abstract_v<E>) {
                // ReadPoly returns a unique_ptr; the conversion through T serves shared_ptr
                // members as well.
                v = T(ReadPoly<E>(buf, flag, name, depth + 1));
            } else {
                // Decoded into a separate object, so v keeps its old pointee if the body throws.
                auto made = std::make_unique<E>();
                ReadBody(buf, *made, flag, name, depth + 1);
                v = std::move(made);
            }
        } else if constexpr (IsComposite<T>) {
            CheckDepth(depth + 1, name);
            if (flag && buf.ReadByte() == 0)
                return; // absent: the default stays
            ReadBody(buf, v, flag, name, depth + 1);
        } else {
            static_assert(sizeof(T) == 0, "this type has no wire form");
        }
    }

    template <typename T>
    static void ReadBody(ByteBuffer& buf, T& v, bool flag, std::string_view name, int depth) {
        if constexpr (std::is_same_v<T, BigString>) {
            v.Value = buf.ReadBigString();
        } else if constexpr (std::is_same_v<T, BigBytes>) {
            const std::int32_t n = buf.ReadInt();
            if (n < 0) {
                // Steps back over the count just read: an index of 10 became 14 and returns to 10.
                // A marker read earlier is undone by the public entry point.
                buf.rIndex -= 4;
                Refuse(name, "has a negative byte count " + std::to_string(n));
            }
            try {
                // ReadBytes checks n against the bytes held before it allocates, so a false count
                // fails here.
                v.Value = buf.ReadBytes(n);
            } catch (...) {
                buf.rIndex -= 4;
                throw;
            }
        } else if constexpr (IsVector<T>::value) {
            const std::uint16_t n = buf.ReadUShort();
            // The decoded list replaces what the member held instead of adding to it.
            v.clear();
            // Never reserve more than the bytes held could fill.
            v.reserve(std::min<size_t>(n, static_cast<size_t>(buf.Readable())));
            // n is at most 65535, so i reaches it and stops without wrapping.
            for (std::uint16_t i = 0; i < n; ++i) {
                // A new element for each turn: one marked absent stays at its default and does not
                // inherit the previous element's content.
                typename T::value_type e{};
                Read(buf, e, flag, name, depth);
                v.push_back(std::move(e));
            }
        } else {
            FillMembers(v, buf, 0, flag, depth);
        }
    }

    template <typename T>
    static void FillMembers(T& v, ByteBuffer& buf, int indexOffset, bool flag, int depth) {
        int index = 0;
        // Local to this record, so a stop inside a nested record does not stop the members of the
        // one around it.
        bool go = true;
        std::apply(
            [&](const auto&... m) {
                auto one = [&](const auto& member) {
                    // Once go is false the remaining members are passed over: they keep their
                    // values and their bytes stay unread.
                    if (!go || index++ < indexOffset)
                        return;
                    using M = std::remove_cvref_t<decltype(member)>;
                    auto& field = member.Get(v);
                    Read(buf, field, flag, member.name, depth);
                    // Compared after the field is decoded, so the field keeps the value that
                    // caused the stop. With a CheckValue of 1, reading 1 continues and reading 2
                    // ends this record. WriteMembers has no such test and writes the later members
                    // regardless.
                    if constexpr (M::template Has<StopDecodeIfNotEqualAttribute<typename M::Type>>) {
                        if (!(field ==
                              member.template Mark<StopDecodeIfNotEqualAttribute<typename M::Type>>().CheckValue))
                            go = false;
                    }
                };
                (one(m), ...);
            },
            RecordMembers<T>::Get());
    }

    template <typename Base>
    static std::unique_ptr<Base> ReadPoly(ByteBuffer& buf, bool flag, std::string_view name, int depth) {
        const std::string typeName = buf.ReadString();
        const std::string moduleName = buf.ReadString();
        // The names from the input serve only as lookup keys, and the module name has to match
        // too, so input can create registered types only.
        const auto* entry = Poly<Base>::Types().Find(typeName);
        if (!entry || entry->moduleName != moduleName)
            Refuse(name, "names the type \"" + typeName + "," + moduleName + "\", which is not registered for " +
                             Engine::TypeName<Base>());
        std::unique_ptr<Base> made = entry->create();
        // The codec was stored by the same RegisterType call as the entry, and the object just
        // created has exactly the type its cast expects.
        Poly<Base>::Codecs().at(entry->type).read(buf, *made, flag, depth);
        return made;
    }
};

} // namespace Velmo::Core::Tools
