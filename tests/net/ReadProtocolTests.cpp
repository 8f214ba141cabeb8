/*
 * Feeds raw bytes into a ring buffer and checks which messages ReadProtocol takes out of it. The
 * fixture registers two ids whose body is plain text, so a message reads back as "id:text". The
 * cases cover complete, split, malformed and unknown frames, a decoder that reads too far, and
 * frames that cross the ring's end.
 */
#include <gtest/gtest.h>

#include "net/LuaMessages.h"
#include "platform/engine/Debug.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

using Velmo::Networking::ByteBuffer;
using Velmo::Networking::ProtocolFactory;
using Velmo::Networking::RltLuaMessage;

class ReadProtocol : public ::testing::Test {
protected:
    void SetUp() override {
        ProtocolFactory::Instance().ClearLuaProto();
        NetTest::RegisterTextProto(4027);
        NetTest::RegisterTextProto(7);
    }
    void TearDown() override { ProtocolFactory::Instance().ClearLuaProto(); }
    static void Put(ByteBuffer& b, const std::string& bytes) {
        std::vector<std::uint8_t> v(bytes.begin(), bytes.end());
        b.WriteBytes(v, static_cast<int>(v.size()));
    }
    static std::vector<std::string> Data(ByteBuffer& b) {
        std::vector<std::string> out;
        auto protos = b.ReadProtocol();
        if (!protos)
            return {"<none>"};
        for (auto& p : *protos)
            out.push_back(std::to_string(p->ID()) + ":" + dynamic_cast<RltLuaMessage&>(*p).Data);
        return out;
    }
    Engine::Debug::Capture log;
};

TEST_F(ReadProtocol, TheFrameLayout) {
    // The length 6 counts the id and the four letters but not itself. 4027 is 0x0FBB, so BB comes
    // first.
    EXPECT_EQ(NetTest::Frame(4027, "abcd").substr(0, 6), std::string("\x06\x00\x00\x00\xBB\x0F", 6));
    ByteBuffer b(64);
    Put(b, NetTest::Frame(4027, "abcd"));
    EXPECT_EQ(Data(b), std::vector<std::string>{"4027:abcd"});
    EXPECT_EQ(b.Length(), 0);
}

TEST_F(ReadProtocol, WholeHalfAndShortFrames) {
    ByteBuffer b(64);
    Put(b, "12345");
    EXPECT_EQ(Data(b), std::vector<std::string>{"<none>"}) << "fewer than 6 bytes";
    EXPECT_TRUE(log.Entries().empty());
    // The five bytes are still waiting for the rest of a header and would be read as the start of
    // the next frame.
    b.Clear();

    // The second frame has no body. Its length of 2 is the smallest that is accepted.
    const std::string two = NetTest::Frame(7, "{}") + NetTest::Frame(4027, "");
    Put(b, two);
    EXPECT_EQ(Data(b), (std::vector<std::string>{"7:{}", "4027:"}));

    const std::string third = NetTest::Frame(7, "[1,2,3]");
    // The third frame is 4 + 2 + 7 = 13 bytes long. Five of them arrive now, the whole length and
    // half of the id.
    Put(b, NetTest::Frame(7, "x") + third.substr(0, 5));
    EXPECT_EQ(Data(b), std::vector<std::string>{"7:x"});
    EXPECT_TRUE(log.Contains("协议解析出错，缓冲区长度小于协议长度"));
    // The other eight bytes complete the frame, which works only if the first five were left
    // unread.
    Put(b, third.substr(5));
    EXPECT_EQ(Data(b), std::vector<std::string>{"7:[1,2,3]"});
}

TEST_F(ReadProtocol, BadLengthsAndUnknownIds) {
    ByteBuffer b(64);
    Put(b, std::string("\x01\x00\x00\x00\x07\x00", 6));
    EXPECT_TRUE(Data(b).empty());
    EXPECT_TRUE(log.Contains("协议解析出错，协议长度小于2"));

    ByteBuffer c(64);
    Put(c, NetTest::Frame(99, "zz") + NetTest::Frame(7, "ok"));
    EXPECT_EQ(Data(c), std::vector<std::string>{"7:ok"}) << "an unknown id is skipped by its length";
    EXPECT_TRUE(log.Contains("proto 99 not add"));
    EXPECT_TRUE(log.Contains("null proto 99"));
}

TEST_F(ReadProtocol, ADecoderSeesOnlyItsOwnBody) {
    Velmo::Networking::LuaProtoCodec greedy;
    // Asks for 100 bytes where its body has two. Its own message is lost, but the frame behind it
    // must still be read whole.
    greedy.decode = [](ByteBuffer& buffer, int) {
        auto bytes = buffer.ReadBytes(100); // lies about its size
        return std::string(bytes.begin(), bytes.end());
    };
    ProtocolFactory::Instance().RegisterLuaProto(5, greedy);
    ByteBuffer b(64);
    Put(b, NetTest::Frame(5, "ab") + NetTest::Frame(7, "next"));
    EXPECT_EQ(Data(b), std::vector<std::string>{"7:next"});
}

TEST_F(ReadProtocol, FramesAcrossTheRingsWrap) {
    ByteBuffer b(8); // capacity 16
    for (int i = 0; i < 20; ++i) {
        // A frame takes 4 + 2 + 4 = 10 bytes, and the single digit keeps it so in all 20 rounds.
        // Two frames do not fit in 16 bytes, so writing on from the last one has to cross the end.
        Put(b, NetTest::Frame(7, "abc" + std::to_string(i % 10)));
        EXPECT_EQ(Data(b), std::vector<std::string>{"7:abc" + std::to_string(i % 10)}) << i;
    }
}

} // namespace
