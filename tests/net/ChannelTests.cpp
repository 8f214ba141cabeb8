/*
 * Checks the channel that turns protocol records into frames and buffered bytes back into records.
 * A frame is a four-byte little-endian length, a two-byte id and the body, and the length counts
 * the id and body but not itself. Tests put bytes into a ByteBuffer, run ServerToClient over it
 * and compare the strings the recording handler collected. The fixture's client delivers during
 * that call, while a client set to the main queue delivers on the next engine frame. The last test
 * covers the handler chain alone.
 */
#include <gtest/gtest.h>

#include "core/Compression/CompressionHelper.h"
#include "net/ChannelHandler.h"
#include "net/ChannelHelper.h"
#include "net/ClientBase.h"
#include "net/LuaMessages.h"
#include "net/NetworkUpdate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

using namespace Velmo::Networking;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A transport with no link: the channel's owner and its event handler.
class ChannelOnlyClient : public ClientBase {
public:
    void SendMessage(const IReqProto*) override {}
    // The task is already completed with false when it is returned, so a caller does not wait.
    Engine::Task<bool> Connect() override {
        Engine::TaskCompletionSource<bool> done;
        done.TrySetResult(false);
        return done.GetTask();
    }
    void DisConnect() override {}
};

class ChannelPipeline : public ::testing::Test {
protected:
    // The protocol factory is a singleton shared by the tests, so it is cleared before registering
    // as well as afterwards. Id 99 is left unregistered for the failure cases.
    void SetUp() override {
        ProtocolFactory::Instance().ClearLuaProto();
        NetTest::RegisterTextProto(4027);
        NetTest::RegisterTextProto(7);
        client.SetClientEventHandler(&handler);
    }
    // This runs while the client and handler still exist, so the queues are reset before the
    // objects they may refer to go away.
    void TearDown() override {
        ProtocolFactory::Instance().ClearLuaProto();
        Engine::Runtime::Reset();
        NetworkUpdate::Reset();
    }
    static void Put(ByteBuffer& b, const std::string& bytes) {
        Bytes v = B(bytes);
        b.WriteBytes(v, static_cast<int>(v.size()));
    }
    Engine::Debug::Capture log;
    NetTest::RecordingHandler handler;
    // Declared after the handler, so it is destroyed first and its handler pointer stays valid for
    // its whole life.
    ChannelOnlyClient client;
};

// Three frames, written out by hand: id 7 body "{}", id 4027 empty, id 7 a 300-byte body.
std::string Fixture() {
    // The explicit sizes are needed because the bytes contain zeros, at which a plain literal
    // would end. The lengths are 2 + 2 = 4, 2 + 0 = 2 and 2 + 300 = 302 (0x012E), and BB 0F is id
    // 4027 (0x0FBB).
    return std::string("\x04\x00\x00\x00\x07\x00{}", 8) + std::string("\x02\x00\x00\x00\xBB\x0F", 6) +
           std::string("\x2E\x01\x00\x00\x07\x00", 6) + std::string(300, 'x');
}
const std::vector<std::string> kFixtureEvents = {"lua 7 {}", "lua 4027 ", "lua 7 " + std::string(300, 'x')};

TEST_F(ChannelPipeline, EncodesRecordsToFrames) {
    EXPECT_EQ(client.GetChannel().ClientToServer(ReqLuaMessage(4027, "abcd")),
              B(std::string("\x06\x00\x00\x00\xBB\x0F", 6) + "abcd"));
    EXPECT_EQ(client.GetChannel().ClientToServer(ReqLuaMessage(7, "")), B(std::string("\x02\x00\x00\x00\x07\x00", 6)));
    const auto big = client.GetChannel().ClientToServer(ReqLuaMessage(7, std::string(300, 'x')));
    ASSERT_TRUE(big);
    // The first two frames take 8 + 6 = 14 bytes, so the rest of the fixture is the third frame.
    EXPECT_EQ(B(Fixture().substr(14)), *big);
}

TEST_F(ChannelPipeline, EncodingFailuresName) {
    EXPECT_THROW(client.GetChannel().ClientToServer(ReqLuaMessage(99, "{}")), std::runtime_error);
    // The wrapper turns the exception into a failed result, with the exception text followed by
    // the id.
    const auto result = ChannelHelper::Client2ServerAsyncWrapper(client.GetChannel(), ReqLuaMessage(99, "{}"));
    EXPECT_FALSE(result.Success);
    EXPECT_TRUE(result.Bytes.empty());
    EXPECT_EQ(result.ErrMsg, "proto 99 not add\n,proto:99");
    // The limit itself still counts as small: 2048 characters stay on the calling thread and 2049
    // do not.
    EXPECT_TRUE(ChannelHelper::CheckProtocolNeedNewThread(ReqLuaMessage(7, std::string(2049, 'a'))));
    EXPECT_FALSE(ChannelHelper::CheckProtocolNeedNewThread(ReqLuaMessage(7, std::string(2048, 'a'))));
}

TEST_F(ChannelPipeline, ReceivesTheSameRecordsWhereverTheStreamIsSplit) {
    const std::string stream = Fixture();
    // The 320-byte stream is cut at 321 places, among them inside a length field, inside an id,
    // and at both ends, where one of the two writes is empty.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        handler.events.clear();
        ByteBuffer b(256);
        Put(b, stream.substr(0, split));
        client.GetChannel().ServerToClient(b);
        Put(b, stream.substr(split));
        client.GetChannel().ServerToClient(b);
        EXPECT_EQ(handler.events, kFixtureEvents) << "split at " << split;
        EXPECT_EQ(b.Length(), 0) << split;
        EXPECT_TRUE(b.FrameError().empty());
    }
    // And one byte at a time.
    handler.events.clear();
    ByteBuffer b(256);
    for (char c : stream) {
        Put(b, std::string(1, c));
        client.GetChannel().ServerToClient(b);
    }
    EXPECT_EQ(handler.events, kFixtureEvents);
}

TEST_F(ChannelPipeline, RefusesFramesTheRingCannotHoldAndBadLengths) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The length is read as a signed number: FF FF FF 7F is 2147483647, while FF FF FF FF is -1
    // and falls below 2, the size of the id alone. 0x3D is 61, one more than the 64-byte ring can
    // hold beside the four length bytes.
    const std::vector<Case> cases = {
        {"huge length", std::string("\xFF\xFF\xFF\x7F\x07\x00", 6), "协议解析出错，协议长度超过缓冲区 2147483647/60"},
        {"one past the ring", std::string("\x3D\x00\x00\x00\x07\x00", 6), "协议解析出错，协议长度超过缓冲区 61/60"},
        {"negative length", std::string("\xFF\xFF\xFF\xFF\x07\x00", 6), "协议解析出错，协议长度小于2"},
        {"length 1", std::string("\x01\x00\x00\x00\x07\x00", 6), "协议解析出错，协议长度小于2"},
    };
    for (const auto& c : cases) {
        handler.events.clear();
        ByteBuffer b(32); // capacity 64: frames up to 60 + 4 bytes
        // The good frame, the bad header and the filler come to 7 + 6 + 40 = 53 bytes, so they fit
        // the ring and only the declared length can be at fault.
        Put(b, std::string("\x03\x00\x00\x00\x07\x00z", 7) + c.bytes + std::string(40, 'q'));
        client.GetChannel().ServerToClient(b);
        EXPECT_EQ(handler.events, std::vector<std::string>{"lua 7 z"}) << c.name << ": frames before it still come";
        EXPECT_EQ(b.FrameError(), c.error) << c.name;
        EXPECT_TRUE(log.Contains(c.error)) << c.name;
    }
    // A frame exactly as long as the ring is read.
    handler.events.clear();
    ByteBuffer b(32);
    // 0x3C is 60, made of the id and 58 body bytes. With the length field the frame fills all 64
    // bytes.
    Put(b, std::string("\x3C\x00\x00\x00\x07\x00", 6) + std::string(58, 'w'));
    client.GetChannel().ServerToClient(b);
    EXPECT_EQ(handler.events, std::vector<std::string>{"lua 7 " + std::string(58, 'w')});
}

TEST_F(ChannelPipeline, TruncatedFramesWaitAndUnknownIdsAreSkipped) {
    ByteBuffer b(64);
    // The literal is split because a, b and c are hex digits and would be swallowed by the \x00
    // escape before them. The frame declares 16 bytes but only 9 - 4 = 5 follow the length field,
    // hence the 5/16 in the log.
    Put(b, std::string("\x10\x00\x00\x00\x07\x00"
                       "abc",
                       9));
    client.GetChannel().ServerToClient(b);
    EXPECT_TRUE(handler.events.empty());
    // The nine bytes include the length field, so a pass that finds a partial frame must not
    // consume its header.
    EXPECT_EQ(b.Length(), 9) << "the partial frame stays held";
    EXPECT_TRUE(b.FrameError().empty());
    EXPECT_TRUE(log.Contains("协议解析出错，缓冲区长度小于协议长度 5/16"));

    ByteBuffer c(64);
    // 0x63 is the unregistered id 99. Its length still says where the next frame starts, so the id
    // 7 frame is reached.
    Put(c, std::string("\x04\x00\x00\x00\x63\x00zz", 8) + std::string("\x04\x00\x00\x00\x07\x00ok", 8));
    client.GetChannel().ServerToClient(c);
    EXPECT_EQ(handler.events, std::vector<std::string>{"lua 7 ok"});
    EXPECT_TRUE(log.Contains("null proto 99"));
}

TEST_F(ChannelPipeline, CompressedBodiesBothWays) {
    NetTest::RegisterTextProto(9, true);
    const auto frame = client.GetChannel().ClientToServer(ReqLuaMessage(9, "{\"a\":1}"));
    ASSERT_TRUE(frame && frame->size() > 6);
    const Bytes body(frame->begin() + 6, frame->end());
    EXPECT_EQ(Velmo::Compression::CompressionHelper::ZipDecompress(body), B("{\"a\":1}"));
    // Only the low length byte is compared, which is the whole length while the body is shorter
    // than 254 bytes.
    EXPECT_EQ((*frame)[0], body.size() + 2);

    ByteBuffer b(128);
    b.WriteBytes(*frame, static_cast<int>(frame->size()));
    Put(b, std::string("\x04\x00\x00\x00\x09\x00zz", 8)); // not gzip: skipped by its length
    Put(b, std::string("\x04\x00\x00\x00\x07\x00ok", 8));
    client.GetChannel().ServerToClient(b);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"lua 9 {\"a\":1}", "lua 7 ok"}));
    // Id 9 is registered, yet a body that fails to decompress is logged with the same text as an
    // unknown id.
    EXPECT_TRUE(log.Contains("null proto 9"));
    EXPECT_EQ(b.Length(), 0);
}

TEST_F(ChannelPipeline, MainQueueDeliveryWaitsForTheFrame) {
    ClientOption option;
    option.HandleType = DistributeHandleType::DoInMainThread;
    ChannelOnlyClient queued;
    queued.SetOption(option);
    queued.SetClientEventHandler(&handler);
    ByteBuffer b(256);
    Put(b, Fixture());
    queued.GetChannel().ServerToClient(b);
    EXPECT_TRUE(handler.events.empty());
    // The three records share one queued action, which keeps them together and in order.
    EXPECT_EQ(NetworkUpdate::Instance()->PendingActions(), 1) << "one action for the whole pass";
    int updates = 0;
    NetworkUpdate::Instance()->UpdateEvent.Subscribe([&] { ++updates; });
    Engine::Runtime::RunFrame(0.016f);
    EXPECT_EQ(handler.events, kFixtureEvents);
    EXPECT_EQ(updates, 1);

    // A channel gone before the frame delivers nothing.
    handler.events.clear();
    {
        // The queued action outlives this client, whereas the handler lives on in the fixture, so
        // a late delivery would show up in its events.
        ChannelOnlyClient gone;
        gone.SetOption(option);
        gone.SetClientEventHandler(&handler);
        Put(b, Fixture());
        gone.GetChannel().ServerToClient(b);
    }
    Engine::Runtime::RunFrame(0.016f);
    EXPECT_TRUE(handler.events.empty());
}

// A step that ends the pass, and one of a type nobody reads.
class Stop : public ChannelHandler<const IProtocol*, Bytes> {
protected:
    void Client2Server(ChannelContext& context, const IProtocol* const&, std::optional<Bytes>& data2) override {
        // The result must be set as well as the flag, because the pass ends here and data2 is what
        // the caller gets.
        data2 = B("stop");
        context.Compelete = true;
    }
};
// It reads int, so a protocol record goes past it untouched.
class Count : public ChannelHandler<int, int> {
protected:
    void Client2Server(ChannelContext&, const int& data1, std::optional<int>& data2) override { data2 = data1 + 1; }
};

TEST_F(ChannelPipeline, HandlerPassRules) {
    Channel channel;
    EXPECT_FALSE(channel.ClientToServer(ReqLuaMessage(7, ""))) << "an empty chain";
    channel.AddChannel(nullptr);
    EXPECT_EQ(channel.Count(), 0);
    channel.AddChannel(std::make_unique<Count>())
        .AddChannel(std::make_unique<Stop>())
        .AddChannel(std::make_unique<Count>());
    EXPECT_EQ(channel.At(1)->GetChannel(), &channel);
    EXPECT_EQ(channel.ClientToServer(ReqLuaMessage(7, "")), B("stop"))
        << "Count passes a record on; Stop ends the pass";
    // The first Count makes 2, Stop does not read an int, and the second Count makes 3, which
    // cannot be cast to bytes at the end.
    EXPECT_THROW(channel.ClientToServer(std::any(1)), std::bad_any_cast) << "a result that is not bytes";
    // This takes out Stop and leaves the two Counts at 0 and 1, so index 5 is out of range and
    // removing by pointer then leaves one.
    channel.RemoveAt(1);
    EXPECT_THROW(channel.RemoveAt(5), std::out_of_range);
    channel.RemoveChannel(channel.At(0));
    EXPECT_EQ(channel.Count(), 1);
    EXPECT_EQ(channel.Clear().Count(), 0);
}

} // namespace
