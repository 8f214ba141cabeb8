/*
 * Checks the table-driven script codecs, which turn JSON text into body bytes and back by a JSON
 * description of the fields. Encode registers a table under an id and encodes through the factory;
 * Decode then reads bytes by the table last registered for that id. Expected bodies are written
 * out byte by byte, so the wire layout is pinned down as well as the round trip. The later cases
 * cover bad tables, bad values and bodies built to demand too much depth or memory.
 */
#include <gtest/gtest.h>

#include "core/Compression/CompressionHelper.h"
#include "net/BasicArraySerializer.h"
#include "net/ByteBuffer.h"
#include "net/ProtocolFactory.h"
#include "net/SerializeJsonTools.h"
#include "platform/engine/Debug.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

using namespace Velmo::Networking;
using Engine::Json;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A root table: entry 0 is the id, the fields follow.
std::string Root(const std::string& fields) {
    // The comma is added only when fields follow, to keep the JSON valid. The ID entry itself puts
    // no bytes into the body.
    return R"({"Name":"root","Type":1,"Table":[{"Name":"ID","Type":8})" + (fields.empty() ? "" : "," + fields) + "]}";
}

class ScriptSerialiser : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the codecs for the type codes in place before a test encodes or decodes with a
        // table.
        SerializeJsonTools::InitSerializer();
        ProtocolFactory::Instance().ClearLuaProto();
    }
    void TearDown() override { ProtocolFactory::Instance().ClearLuaProto(); }

    // Body bytes of data for a message registered with the given fields.
    Bytes Encode(std::uint16_t id, const std::string& fields, const std::string& data, bool zip = false) {
        // Registering again replaces the table, so a test may reuse one id with other fields. The
        // table stays registered even if encoding then throws.
        ProtocolFactory::Instance().AddLuaProto(id, Root(fields), zip);
        return ProtocolFactory::Instance().GetLuaProtocolBytes(ReqLuaMessage(id, data));
    }
    // The JSON text a received body decodes to ("<null>" when it does not).
    std::string Decode(std::uint16_t id, const Bytes& body) {
        // The extra byte keeps the capacity above zero for an empty body.
        ByteBuffer b(static_cast<int>(body.size()) + 1);
        b.WriteBytes(body, static_cast<int>(body.size()));
        auto record = ProtocolFactory::Instance().CreateProto(id, b, static_cast<int>(body.size()));
        return record ? dynamic_cast<RltLuaMessage&>(*record).Data : "<null>";
    }
    Engine::Debug::Capture log;
};

TEST_F(ScriptSerialiser, ScalarCodesRoundTrip) {
    struct Case {
        int code;
        const char* value;
        std::string bytes;
    };
    // Numbers are little-endian, so -2 under code 7 is FE FF. The strings differ in their length
    // prefix: two bytes for code 18, four for code 104. Values with zero bytes carry an explicit
    // size, since a plain literal would end at the first zero. The largest 64-bit value has no
    // exact double, so it must stay an integer all the way through.
    const std::vector<Case> cases = {
        {3, "true", "\x01"},
        {5, "-2", "\xFE"},
        {6, "200", "\xC8"},
        {7, "-2", "\xFE\xFF"},
        {8, "65535", "\xFF\xFF"},
        {9, "-2", "\xFE\xFF\xFF\xFF"},
        {10, "4294967295", "\xFF\xFF\xFF\xFF"},
        {11, "-2", "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
        {12, "18446744073709551615", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
        {13, "0.5", std::string("\x00\x00\x00\x3F", 4)},
        {14, "0.5", std::string("\x00\x00\x00\x00\x00\x00\xE0\x3F", 8)},
        {18, "\"abc\"", std::string("\x03\x00", 2) + "abc"},
        {104, "\"abc\"", std::string("\x03\x00\x00\x00", 4) + "abc"},
    };
    for (const auto& c : cases) {
        const std::string fields = R"({"Name":"v","Type":)" + std::to_string(c.code) + "}";
        const std::string data = std::string(R"({"v":)") + c.value + "}";
        EXPECT_EQ(Encode(500, fields, data), B(c.bytes)) << c.code;
        // Compared as text, so the decoder has to write compact JSON and keep the number's form.
        EXPECT_EQ(Decode(500, B(c.bytes)), data) << c.code;
    }
}

TEST_F(ScriptSerialiser, ArrayCodes) {
    // ExtraArray, and an element of another kind (no values).
    const std::string extra = R"({"Name":"x","Type":106})";
    // Count 01 00, element type 02, its own count 01 00, then 7 as four bytes.
    EXPECT_EQ(Encode(501, extra, R"({"x":[{"type":2,"array":[7]}]})"),
              B(std::string("\x01\x00\x02\x01\x00\x07\x00\x00\x00", 9)));
    // The second element has type 9 and claims two values. None are read for that type, so its
    // array comes back empty.
    EXPECT_EQ(Decode(501, B(std::string("\x02\x00\x01\x01\x00\xFF\xFF\x09\x02\x00", 10))),
              R"({"x":[{"type":1,"array":[-1]},{"type":9,"array":[]}]})");

    // BasicArray of int16 and CustomArray of {a: byte, b: string}; a value that is no
    // array writes count 0.
    const std::string arrays = R"({"Name":"n","Type":101,"Table":[{"Name":"e","Type":7}]},)"
                               R"({"Name":"c","Type":102,"Table":[{"Name":"a","Type":6},{"Name":"b","Type":18}]})";
    // The element names b before a, but the table's order decides: 04 for a comes first, then 02
    // 00 and "hi" for b. Decoding gives the keys in table order too.
    const Bytes body = Encode(502, arrays, R"({"n":[1,-1],"c":[{"b":"hi","a":4}]})");
    EXPECT_EQ(body, B(std::string("\x02\x00\x01\x00\xFF\xFF\x01\x00\x04\x02\x00hi", 13)));
    EXPECT_EQ(Decode(502, body), R"({"n":[1,-1],"c":[{"a":4,"b":"hi"}]})");
    EXPECT_EQ(Encode(502, arrays, R"({"n":5,"c":null})"), B(std::string("\x00\x00\x00\x00", 4)));

    // VariantArray: variants 1 {k, p: int32, q: byte, r: byte} and 2 {k, s: string},
    // keyed under "k"; an unknown discriminator is skipped with an error.
    const std::string variants =
        R"({"Name":"v","Type":103,"Table":[)"
        R"({"Name":"k","Type":1,"Table":[{"Name":"p","Type":9},{"Name":"q","Type":6},{"Name":"r","Type":6}]},)"
        R"({"Name":"k","Type":2,"Table":[{"Name":"s","Type":18}]}]})";
    // The count is 2, not 3, because the skipped element is left out of it. An element starts with
    // its 16-bit variant number and a byte for the number of fields, so variant 1 begins 01 00 03.
    // The letter stands in a literal of its own, as it would otherwise be taken for part of the
    // hex escape before it.
    EXPECT_EQ(Encode(503, variants, R"({"v":[{"k":2,"s":"a"},{"k":9},{"k":1,"p":3,"q":4,"r":5}]})"),
              B(std::string("\x02\x00"
                            "\x02\x00\x01\x01\x00"
                            "a"
                            "\x01\x00\x03\x03\x00\x00\x00\x04\x05",
                            17)));
    EXPECT_TRUE(log.Contains("not support type 9"));
    // Three fields in the table, two in the element: two are read.
    EXPECT_EQ(Decode(503, B(std::string("\x01\x00\x01\x00\x02\x03\x00\x00\x00\x04", 10))),
              R"({"v":[{"k":1,"p":3,"q":4}]})");
}

TEST_F(ScriptSerialiser, NestedMessages) {
    auto& f = ProtocolFactory::Instance();
    f.AddLuaProto(510, Root(R"({"Name":"t","Type":18})"), false);
    f.AddLuaProto(511, Root(R"({"Name":"u","Type":9})"), true);
    // This entry has no table of its own: the elements name their message by ID, so 510 and 511
    // must be registered first.
    const std::string list = R"({"Name":"list","Type":105})";
    const Bytes body =
        Encode(512, list, R"({"list":[{"ID":510,"Data":"{\"t\":\"ab\"}"},{"ID":511,"Data":"{\"u\":9}"}]})");
    const Bytes zipped = Velmo::Compression::CompressionHelper::ZipCompress(B(std::string("\x09\x00\x00\x00", 4)));
    // Count 2, then the first element: length 6 for its id and four body bytes, 510 as FE 01, and
    // "ab" behind its 16-bit length.
    Bytes expected = B(std::string("\x02\x00\x06\x00\x00\x00\xFE\x01\x02\x00"
                                   "ab",
                                   12));
    // The compressed element's length is worked out from the zipped size plus two id bytes. The id
    // 511 follows as FF 01.
    const std::int32_t zlen = static_cast<std::int32_t>(zipped.size() + 2);
    for (int i = 0; i < 4; ++i)
        expected.push_back(static_cast<std::uint8_t>(zlen >> (8 * i)));
    expected.push_back(0xFF);
    expected.push_back(0x01);
    expected.insert(expected.end(), zipped.begin(), zipped.end());
    EXPECT_EQ(body, expected);
    // Read back by each element's length: the compressed one unzips.
    EXPECT_EQ(Decode(512, body), R"({"list":[{"ID":510,"Data":"{\"t\":\"ab\"}"},{"ID":511,"Data":"{\"u\":9}"}]})");
}

TEST_F(ScriptSerialiser, StopDecodingAtAFailingCode) {
    const std::string fields = R"({"Name":"code","Type":9,"StopDecodeIfNotEqual":true,"CheckValue":0},)"
                               R"({"Name":"name","Type":18})";
    // Called to register the table; the bytes are not used.
    Encode(520, fields, R"({"code":0,"name":""})");
    // The code 5 fails the check against 0, so the name field is missing from the JSON altogether
    // and not set to null.
    EXPECT_EQ(Decode(520, B(std::string("\x05\x00\x00\x00", 4))), R"({"code":5})");
    EXPECT_EQ(Decode(520, B(std::string("\x00\x00\x00\x00\x01\x00z", 7))), R"({"code":0,"name":"z"})");
}

TEST_F(ScriptSerialiser, EncodingFailures) {
    // A missing scalar: logged, and the message fails.
    EXPECT_THROW(Encode(530, R"({"Name":"a","Type":9})", "{}"), std::runtime_error);
    EXPECT_TRUE(log.Contains("field a not found"));
    // An unknown type code passes registration and fails only when a value is encoded.
    EXPECT_THROW(Encode(530, R"({"Name":"a","Type":99})", R"({"a":1})"), std::runtime_error);
    EXPECT_TRUE(log.Contains("type not found 99"));
    // 256 is one above what a byte holds. It has to fail, because cutting it down would send 0.
    EXPECT_THROW(Encode(530, R"({"Name":"a","Type":6})", R"({"a":256})"), std::runtime_error) << "out of range";
    EXPECT_THROW(Encode(530, R"({"Name":"a","Type":9})", R"({"a":"x"})"), std::runtime_error);
    // 65536 characters are one more than a 16-bit length can state; wrapped, the length would read
    // 0.
    EXPECT_THROW(Encode(530, R"({"Name":"a","Type":18})", R"({"a":")" + std::string(65536, 'y') + "\"}"),
                 std::runtime_error)
        << "no wrapped 16-bit count";
    EXPECT_THROW(Encode(530, R"({"Name":"a","Type":9})", "not json"), Engine::JsonError);
    // Here the table itself is malformed, so registration throws and the id must stay unknown.
    EXPECT_THROW(ProtocolFactory::Instance().AddLuaProto(531, R"({"Table":5})", false), Engine::JsonError);
    EXPECT_FALSE(ProtocolFactory::Instance().CheckIsLuaProto(531));
    // Unknown codes decode to null without reading.
    ProtocolFactory::Instance().AddLuaProto(530, Root(R"({"Name":"a","Type":99})"), false);
    EXPECT_EQ(Decode(530, B("\x01")), R"({"a":null})");
}

TEST_F(ScriptSerialiser, HostileBodiesAreRefused) {
    // A message holding arrays of itself, nested past any sensible depth.
    Encode(540, R"({"Name":"self","Type":105})", R"({"self":[]})");
    // The innermost body is an empty list. Each round wraps the body so far in a list of one: a
    // count, the length, the id 540 as 1C 02 and then that body. This adds 8 bytes a level, so 100
    // levels need only 802 bytes.
    Bytes nested = B(std::string("\x00\x00", 2));
    for (int i = 0; i < 100; ++i) {
        Bytes outer = B(std::string("\x01\x00", 2));
        const std::int32_t len = static_cast<std::int32_t>(nested.size() + 2);
        for (int k = 0; k < 4; ++k)
            outer.push_back(static_cast<std::uint8_t>(len >> (8 * k)));
        outer.push_back(540 & 0xFF);
        outer.push_back(540 >> 8);
        outer.insert(outer.end(), nested.begin(), nested.end());
        nested = std::move(outer);
    }
    // The whole message is refused; no partly decoded text comes back.
    EXPECT_EQ(Decode(540, nested), "<null>");
    EXPECT_TRUE(log.Contains("nests deeper than 64"));

    // Arrays of empty objects cost no bytes each: their number is bounded.
    Encode(541, R"({"Name":"a","Type":101,"Table":[{"Name":"e","Type":101,"Table":[{"Name":"o","Type":1}]}]})",
           R"({"a":[]})");
    // 65535 inner arrays that each claim 65535 objects make over four billion values out of 131072
    // bytes. The objects have no fields, so running out of input would not stop the decoder.
    Bytes wide = B(std::string("\xFF\xFF", 2));
    for (int i = 0; i < 65535; ++i) {
        wide.push_back(0xFF);
        wide.push_back(0xFF);
    }
    EXPECT_EQ(Decode(541, wide), "<null>");
    EXPECT_TRUE(log.Contains("more values than its bytes carry"));
    // Short input and big counts.
    EXPECT_EQ(Decode(541, B(std::string("\x65\x00", 2))), "<null>");
    EXPECT_TRUE(log.Contains("array len:101,at a"));
}

TEST_F(ScriptSerialiser, CodecRegistration) {
    // SetUp has already put a codec under code 101, so this second one is turned away with a log
    // entry.
    SerializeJsonTools::RegisterCustomSerializer(std::make_shared<BasicArraySerializer>());
    EXPECT_TRUE(log.Contains("[Serializer] 重复注册序列化器，TypeCode 101"));
    // The first codec stays: a basic array still encodes.
    EXPECT_EQ(Encode(550, R"({"Name":"n","Type":101,"Table":[{"Name":"e","Type":6}]})", R"({"n":[3]})"),
              B(std::string("\x01\x00\x03", 3)));
}

} // namespace
