/*
 * Checks how the protocol factory turns records into body bytes and received bodies back into
 * records. Build feeds a bare body straight to the factory, while the channel and ReadProtocol
 * cases add the frame around it. The factory is one shared object: clearing the script protocols
 * leaves native registrations in place, so the fixture registers its built-in records anew with
 * the replace flag. Tests that add further records use ids of their own.
 */
#include <gtest/gtest.h>

#include "core/Compression/CompressionHelper.h"
#include "net/ByteBuffer.h"
#include "net/ClientBase.h"
#include "net/DefaultReqHeartBeat.h"
#include "net/DefaultRltHeartBeat.h"
#include "net/DefaultRltServerPing.h"
#include "net/NetworkProtoId.h"
#include "net/NetworkResourcePath.h"
#include "net/ProtocolFactory.h"
#include "net/ReqServerPing.h"
#include "net/ReqTestSpeed.h"
#include "net/RltServerPing.h"
#include "net/RltTestSpeed.h"
#include "platform/engine/Debug.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

using namespace Velmo::Networking;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The id is passed beside the body, so the buffer holds no frame header. The result is null when
// the id is unknown, the body is too short or the type is not a received record.
std::unique_ptr<IRltProto> Build(std::uint16_t id, const std::string& body) {
    ByteBuffer b(64);
    b.WriteBytes(B(body), static_cast<int>(body.size()));
    return ProtocolFactory::Instance().CreateProto(id, b, static_cast<int>(body.size()));
}

// Members listed out of body order, placed by their index marks.
struct Indexed : IRltProto {
    std::uint16_t ID() const override { return id; }
    void SetID(std::uint16_t v) override { id = v; }
    std::int32_t Last = 0;
    std::int16_t First = 0;
    std::uint8_t Second = 0;
    // The marks put First, Second and Last in that order, giving a body of 2 + 1 + 4 = 7 bytes.
    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("Last", &Indexed::Last, PropertyIndexAttribute{3}),
                               Engine::Member("First", &Indexed::First, PropertyIndexAttribute{1}),
                               Engine::Member("Second", &Indexed::Second, PropertyIndexAttribute{2}));
    }
    std::uint16_t id = 0;
};

// A result code that ends the body unless it is 0.
struct Coded : IRltProto {
    std::uint16_t ID() const override { return id; }
    void SetID(std::uint16_t v) override { id = v; }
    std::int32_t Code = 0;
    std::string Text;
    // Without index marks the members are read in the order listed here, so Code has to stay ahead
    // of Text for the stop to work.
    static constexpr auto Members() {
        return std::make_tuple(
            Engine::Member("Code", &Coded::Code, Velmo::Core::Tools::StopDecodeIfNotEqualAttribute<std::int32_t>{0}),
            Engine::Member("Text", &Coded::Text));
    }
    std::uint16_t id = 0;
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        auto& f = ProtocolFactory::Instance();
        f.ClearLuaProto();
        // The first flag replaces an earlier type under the id, the second marks the id as
        // compressed. Replacing undoes what another test may have registered.
        f.AddProto<DefaultReqHeartBeat>(19000, true, false);
        f.AddProto<DefaultRltHeartBeat>(19001, true, false);
        f.AddProto<ReqServerPing>(NetworkProtoId::ReqServerPing, true, false);
        f.AddProto<DefaultRltServerPing>(NetworkProtoId::RltServerPing, true, false);
    }
    void TearDown() override { ProtocolFactory::Instance().ClearLuaProto(); }
    Engine::Debug::Capture log;
};

TEST_F(Registry, BuiltInBodies) {
    auto& f = ProtocolFactory::Instance();
    EXPECT_TRUE(f.GetCSProtocolBytes(DefaultReqHeartBeat{}).empty());
    ReqServerPing ping;
    // 258 is 0x0102, so the low byte 02 comes first.
    ping.Data = 258;
    EXPECT_EQ(ping.ID(), 4028);
    EXPECT_EQ(f.GetCSProtocolBytes(ping), B(std::string("\x02\x01\x00\x00", 4)));

    auto beat = Build(19001, std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->ID(), 19001);
    // The reference cast throws on a wrong type, so this line checks the record's type along with
    // its value.
    EXPECT_EQ(dynamic_cast<RltHeartBeat&>(*beat).Time, 1);
    auto served = Build(4027, std::string("\x2A\x00\x00\x00", 4));
    ASSERT_TRUE(served);
    EXPECT_EQ(dynamic_cast<DefaultRltServerPing&>(*served).Data, 42);

    // A body shorter than its record: no record, and it says why.
    EXPECT_FALSE(Build(19001, std::string("\x01\x00", 2)));
    EXPECT_TRUE(log.Contains("proto 19001 decode failed"));

    // The test-speed records (the tester picks their ids).
    f.AddProto<ReqTestSpeed>(30010, true, false);
    ReqTestSpeed end;
    // The record has no id until one is set, and the factory looks the type up by that id.
    end.SetID(30010);
    end.IsEnd = true;
    EXPECT_EQ(f.GetCSProtocolBytes(end), B("\x01"));
    f.AddProto<RltTestSpeed>(30011, true, false);
    ASSERT_TRUE(Build(30011, ""));
    EXPECT_EQ(NetworkProtoId::RltServerPing, 4027);
    EXPECT_EQ(NetworkResourcePath::ProtosPath(), "Assets/Resources/Velmo/Networking/Protos");
}

TEST_F(Registry, FramesThroughTheChannel) {
    // The base class is abstract. Only its channel is used here, so the overrides do nothing.
    struct Client : ClientBase {
        void SendMessage(const IReqProto*) override {}
        Engine::Task<bool> Connect() override { return {}; }
        void DisConnect() override {}
    } client;
    ReqServerPing ping;
    ping.Data = 258;
    // The length is 6, for two id bytes and four body bytes. Then come 4028 as BC 0F and 258 as 02
    // 01 00 00.
    EXPECT_EQ(client.GetChannel().ClientToServer(ping), B(std::string("\x06\x00\x00\x00\xBC\x0F\x02\x01\x00\x00", 10)));
    // A record of another type under a registered id is refused, not misread.
    ReqTestSpeed wrong;
    wrong.SetID(4028);
    EXPECT_THROW(client.GetChannel().ClientToServer(wrong), std::runtime_error);
    ReqTestSpeed unknown;
    unknown.SetID(30999);
    // Caught by hand to compare the exact text; ADD_FAILURE reports the case where nothing is
    // thrown.
    try {
        client.GetChannel().ClientToServer(unknown);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "proto 30999 not add");
    }
}

TEST_F(Registry, RegistrationRules) {
    auto& f = ProtocolFactory::Instance();
    // Compressed ids are never removed: a fresh id each run.
    static std::uint16_t next = 31000;
    const std::uint16_t id = next++;
    f.AddProto<RltServerPing>(id, true, false);
    // Without the replace flag a second type for the same id is ignored.
    f.AddProto<RltHeartBeat>(id, false, false);
    EXPECT_EQ(f.FindProto(id)->type, std::type_index(typeid(RltServerPing))) << "the first registration stays";
    f.AddProto<RltHeartBeat>(id, true, false);
    EXPECT_EQ(f.FindProto(id)->type, std::type_index(typeid(RltHeartBeat)));
    EXPECT_FALSE(f.IsCompressionProto(id));
    // The compression mark is handled apart from the type: this call fails to change the type but
    // still sets the mark.
    f.AddProto<RltServerPing>(id, false, true);
    EXPECT_TRUE(f.IsCompressionProto(id)) << "marked compressed though the type was kept";
    EXPECT_EQ(f.FindProto(id)->type, std::type_index(typeid(RltHeartBeat)));

    // A script message shadows the native record of its id until the scripts restart.
    NetTest::RegisterTextProto(4027);
    EXPECT_TRUE(dynamic_cast<RltLuaMessage*>(Build(4027, "abcd").get()));
    f.ClearLuaProto();
    // The record registered in SetUp answers again, so clearing the scripts did not touch it. The
    // four letters are just enough for its 32-bit value.
    EXPECT_TRUE(dynamic_cast<RltServerPing*>(Build(4027, "abcd").get()));
    EXPECT_FALSE(Build(30998, "abcd"));
    EXPECT_TRUE(log.Contains("proto 30998 not add"));
    // A request type cannot be built from a received frame.
    EXPECT_FALSE(Build(4028, "abcd"));
}

TEST_F(Registry, MemberOrderAndStopMark) {
    auto& f = ProtocolFactory::Instance();
    f.AddProto<Indexed>(30002, true, false);
    Indexed r;
    r.SetID(30002);
    r.First = 1;
    r.Second = 2;
    r.Last = 3;
    // First gives 01 00, Second gives 02 and Last gives 03 00 00 00, though Last is listed first
    // in the struct.
    EXPECT_EQ(f.GetCSProtocolBytes(r), B(std::string("\x01\x00\x02\x03\x00\x00\x00", 7)));
    auto back = Build(30002, std::string("\x05\x00\x06\x07\x00\x00\x00", 7));
    ASSERT_TRUE(back);
    auto& typed = dynamic_cast<Indexed&>(*back);
    EXPECT_EQ(typed.First, 5);
    EXPECT_EQ(typed.Second, 6);
    EXPECT_EQ(typed.Last, 7);

    f.AddProto<Coded>(30003, true, false);
    // The code 5 differs from 0, so reading ends there and the absent Text is no error.
    auto failed = Build(30003, std::string("\x05\x00\x00\x00", 4));
    ASSERT_TRUE(failed) << "a body holding only a failing code decodes";
    EXPECT_EQ(dynamic_cast<Coded&>(*failed).Code, 5);
    // The code 0 lets reading go on: 02 00 is the text's 16-bit length, followed by its two
    // characters.
    auto ok = Build(30003, std::string("\x00\x00\x00\x00\x02\x00hi", 8));
    ASSERT_TRUE(ok);
    EXPECT_EQ(dynamic_cast<Coded&>(*ok).Text, "hi");
}

TEST_F(Registry, CompressedNativeBodies) {
    auto& f = ProtocolFactory::Instance();
    f.AddProto<RltServerPing>(30004, true, true);
    f.AddProto<ReqServerPing>(30005, true, true);
    ReqServerPing ping;
    ping.SetID(30005);
    ping.Data = 7;
    const Bytes body = f.GetCSProtocolBytes(ping);
    // Compared after unzipping, so the test does not depend on the exact bytes the compressor
    // chooses.
    EXPECT_EQ(Velmo::Compression::CompressionHelper::ZipDecompress(body), B(std::string("\x07\x00\x00\x00", 4)));
    // Received: the frame reader unzips before building.
    ByteBuffer b(64);
    // The body zipped for 30005 can be reused under 30004 because both records hold one 32-bit
    // value. The frame's length counts the zipped bytes.
    const std::string frame = NetTest::Frame(30004, std::string(body.begin(), body.end()));
    b.WriteBytes(B(frame), static_cast<int>(frame.size()));
    auto records = b.ReadProtocol();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(dynamic_cast<RltServerPing&>(*(*records)[0]).Data, 7);
}

} // namespace
