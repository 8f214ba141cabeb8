/*
 * Drives a KcpClient over real UDP sockets against a KcpPeer, all on the test's thread. Nothing
 * moves unless a test steps frames: Step polls the peer along with the client's frames until a
 * condition holds or the frames run out. Results come back in two places, the peer's list of
 * messages or datagrams and the fixture's recording handler, which ConnectTo installs before it
 * connects. The cases cover framing, resending after loss, the exact bytes on the wire, and the
 * ways a session fails or ends.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

#include "net/LuaMessages.h"
#include "net/NetworkUpdate.h"
#include "net/kcp/KcpClient.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "tests/net/KcpPeer.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"
#include "tests/net/SteppedTransportTest.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;
using Velmo::Networking::Kcp::KcpClient;

class KcpClientTest : public NetTest::SteppedTransportTest {
protected:
    // The peer is polled as part of the stepping, so neither side advances while a test is merely
    // checking values. The result says whether the condition was met in time, which is why callers
    // assert on it.
    bool Step(NetTest::KcpPeer& peer, const std::function<bool()>& done, int frames = 3000) {
        return StepWith([&peer] { peer.Poll(); }, done, frames);
    }
    // The handler goes in before Connect, because a Connect without one completes with false, as
    // FailuresAndTheTimeOut checks. Both parts of the result matter: the task must finish within
    // the frames and must also yield true.
    bool ConnectTo(KcpClient& client, NetTest::KcpPeer& peer) {
        client.SetClientEventHandler(&handler);
        auto connected = client.Connect();
        return Step(peer, [&] { return connected.IsCompleted(); }) && connected.Result();
    }
};

TEST_F(KcpClientTest, CarriesFramesBothWays) {
    NetTest::KcpPeer peer;
    KcpClient client("127.0.0.1", peer.Port());
    ClientOption option;
    option.BufferSize = 4096;
    client.SetClientOption(option);
    ASSERT_TRUE(ConnectTo(client, peer));
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");

    ReqLuaMessage hello(7, "hi");
    client.SendMessage(&hello);
    const ReqLuaMessage big(7, std::string(2000, 'b')); // in two fragments
    client.SendMessage(&big);
    ASSERT_TRUE(Step(peer, [&] { return peer.Messages().size() == 2; }));
    EXPECT_EQ(peer.Messages()[0], Frame(7, "hi")) << "one KCP message per frame";
    EXPECT_EQ(peer.Messages()[1], Frame(7, std::string(2000, 'b')));

    // Two frames packed into one KCP message must come out as two events, so the client splits by
    // frame and not by message. Together with the full-buffer frame below that makes three events.
    peer.Send(Frame(7, "a") + Frame(4027, ""));
    // A frame has 6 bytes before its body, so 6 + 4090 = 4096, the largest frame that the
    // BufferSize set above has to hold.
    peer.Send(Frame(7, std::string(4090, 'x'))); // exactly BufferSize bytes
    ASSERT_TRUE(Step(peer, [&] { return handler.events.size() == 3; }));
    EXPECT_EQ(handler.events[0], "lua 7 a");
    EXPECT_EQ(handler.events[1], "lua 4027 ");
    EXPECT_EQ(handler.events[2], "lua 7 " + std::string(4090, 'x'));
}

TEST_F(KcpClientTest, LostDatagramsAreSentAgainInOrder) {
    NetTest::KcpPeer peer;
    // Loss is on the peer's receiving side only: its 3rd, 6th, 9th datagram and so on never reach
    // its session, whatever they carry. The messages below can all arrive only if the client sends
    // the lost ones again.
    peer.DropEvery(3);
    KcpClient client("127.0.0.1", peer.Port());
    ASSERT_TRUE(ConnectTo(client, peer));
    for (int i = 0; i < 30; ++i) {
        ReqLuaMessage m(7, std::to_string(i));
        client.SendMessage(&m);
    }
    ASSERT_TRUE(Step(peer, [&] { return peer.Messages().size() == 30; }));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(peer.Messages()[static_cast<std::size_t>(i)], Frame(7, std::to_string(i)));

    // A burst, then DisConnect: the session stays until the peer has it all.
    peer.DropEvery(0);
    for (int i = 0; i < 20; ++i) {
        ReqLuaMessage m(7, "late" + std::to_string(i));
        client.SendMessage(&m);
    }
    // DisConnect changes the reported state at once, while the burst may still be under way. The
    // frames stepped afterwards are what let the remaining data through, 30 + 20 = 50 messages in
    // all, with late19 at index 49.
    client.DisConnect();
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    ASSERT_TRUE(Step(peer, [&] { return peer.Messages().size() == 50; }));
    EXPECT_EQ(peer.Messages()[49], Frame(7, "late19"));
    EXPECT_TRUE(handler.events.empty());
}

TEST_F(KcpClientTest, TheWireForm) {
    // In raw mode the peer's own KCP session is bypassed, so it neither acknowledges nor answers
    // and its conv of 0 plays no part. The bytes can then be checked exactly as the client sent
    // them.
    NetTest::KcpPeer raw(0, true);
    KcpClient client("127.0.0.1", raw.Port());
    ClientOption option;
    option.Conv = 0x01020304;
    option.Crc32Check = true;
    client.SetClientOption(option);
    ASSERT_TRUE(ConnectTo(client, raw));
    ReqLuaMessage hello(7, "hi");
    client.SendMessage(&hello);
    // This wait also teaches the peer the client's address, which SendRaw needs further down.
    ASSERT_TRUE(Step(raw, [&] { return !raw.Datagrams().empty(); }));
    const std::string d = raw.Datagrams()[0];
    const std::string frame = Frame(7, "hi");
    // The layout is a 4-byte checksum, the 24-byte KCP header, then the frame. The checksum covers
    // all that follows it, hence the offset of 4 in the calculation below.
    ASSERT_EQ(d.size(), 4u + 24u + frame.size());
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(d.data() + 4), static_cast<uInt>(d.size() - 4)));
    EXPECT_EQ(d.substr(0, 4), std::string(reinterpret_cast<const char*>(&crc), 4)) << "CRC-32 first";
    // Conv 0x01020304 travels low byte first, as 04 03 02 01. The explicit lengths here and below
    // keep the zero bytes, at which a plain string literal would be cut off.
    EXPECT_EQ(d.substr(4, 6), std::string("\x04\x03\x02\x01\x51\x00", 6)) << "conv, push, last fragment";
    // Offset 16 is 4 for the checksum plus 12 for conv, command, fragment, window and timestamp;
    // the last two are left unchecked. The length is 8: 6 bytes of frame header and 2 of "hi".
    EXPECT_EQ(d.substr(16, 12), std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00", 12))
        << "sn 0, una 0, len";
    EXPECT_EQ(d.substr(28), frame);

    // Hand-made datagrams from the server: a corrupted one is dropped, a sound one read.
    std::string segment = std::string("\x04\x03\x02\x01\x51\x00\x00\x01", 8) + std::string(4, '\0') +
                          std::string(8, '\0') + std::string("\x07\x00\x00\x00", 4) + Frame(7, "s").substr(0, 7);
    // The checksum is taken over the finished segment, whose length field of 7 matches the 6-byte
    // frame header plus the single body byte "s".
    const auto good = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(segment.data()), static_cast<uInt>(segment.size())));
    const std::string sound = std::string(reinterpret_cast<const char*>(&good), 4) + segment;
    std::string corrupted = sound;
    // Only the last body byte changes and the checksum stays, so the two no longer agree.
    corrupted.back() = 't';
    raw.SendRaw(corrupted);
    // The condition is never true, so this simply runs ten frames, giving the corrupted datagram
    // time to be read.
    Step(
        raw, [] { return false; }, 10);
    EXPECT_TRUE(handler.events.empty());
    // Both datagrams carry sequence number 0. Had the corrupted one been accepted, KCP would
    // discard this one as a duplicate and the event would not appear.
    raw.SendRaw(sound);
    ASSERT_TRUE(Step(raw, [&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events, std::vector<std::string>{"lua 7 s"});
}

TEST_F(KcpClientTest, FailuresAndTheTimeOut) {
    NetTest::KcpPeer peer;
    {
        KcpClient client("127.0.0.1", peer.Port());
        // No handler is set yet, and the attempt is over with false before a single frame is
        // stepped.
        auto none = client.Connect();
        ASSERT_TRUE(none.IsCompleted());
        EXPECT_FALSE(none.Result());
        // A send before any session.
        client.SetClientEventHandler(&handler);
        ReqLuaMessage hello(4027, "{}");
        client.SendMessage(&hello);
        ASSERT_TRUE(Step(peer, [&] { return !handler.events.empty(); }));
        EXPECT_EQ(handler.events[0], "error 6 the KCP session is not open\n,proto:4027");
    }
    // A silent server: after TimeOut the session closes without a report.
    handler.events.clear();
    {
        KcpClient client("127.0.0.1", peer.Port());
        ClientOption option;
        option.TimeOut = 2;
        client.SetClientOption(option);
        ASSERT_TRUE(ConnectTo(client, peer));
        peer.GoSilent();
        ReqLuaMessage hello(7, "anyone");
        client.SendMessage(&hello);
        // This step is expected to run out: the session must outlast the first 100 frames of
        // silence and close only within the 200 after them, so closing too early fails as well.
        EXPECT_FALSE(Step(
            peer, [&] { return client.GetNetworkState() != NetworkState::CONNECTED; }, 100));
        ASSERT_TRUE(Step(
            peer, [&] { return client.GetNetworkState() == NetworkState::DISCONNECTED; }, 200));
        EXPECT_TRUE(handler.events.empty());
    }
    // Nobody listening: the system's refusal ends the session with a report.
    {
        KcpClient client("127.0.0.1", NetTest::LoopbackServer::FreePort());
        // Connecting succeeds with no listener because UDP has no handshake; the refusal can only
        // show once a datagram has been sent.
        ASSERT_TRUE(ConnectTo(client, peer));
        ReqLuaMessage hello(7, "x");
        client.SendMessage(&hello);
        ASSERT_TRUE(Step(peer, [&] { return !handler.events.empty(); }));
        // rfind with position 0 is a prefix test. Only the error number is fixed, since the text
        // after it comes from the system.
        EXPECT_EQ(handler.events[0].rfind("error 4 ", 0), 0u) << handler.events[0];
        EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    }
}

} // namespace
