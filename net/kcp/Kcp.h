#pragma once

// The KCP protocol: reliable, ordered delivery of messages over datagrams, with
// selective and fast retransmission, a send and a receive window and an optional
// congestion window. Message mode (a message is sent in up to 255 fragments and
// received whole). Datagrams go out through the output callback; the caller feeds
// received datagrams to Input, calls Update with a millisecond clock at least every
// interval, and takes messages with Recv. One thread at a time.
//
// Segment (little-endian), several per datagram up to the MTU:
//   uint32 conv, uint8 cmd (81 data, 82 ack, 83 window ask, 84 window tell),
//   uint8 frg (fragments still to come), uint16 wnd (free receive window),
//   uint32 ts, uint32 sn, uint32 una (next sequence number expected), uint32 len, data.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Velmo::Networking::Kcp {

class Kcp {
public:
    static constexpr int OVERHEAD = 24;
    static constexpr std::uint8_t CMD_PUSH = 81;
    static constexpr std::uint8_t CMD_ACK = 82;
    static constexpr std::uint8_t CMD_WASK = 83;
    static constexpr std::uint8_t CMD_WINS = 84;
    static constexpr int MAX_FRAGMENTS = 255;
    // Transmissions of one segment after which the link counts as dead.
    static constexpr std::uint32_t DEAD_LINK = 20;

    using Output = std::function<void(std::span<const std::uint8_t> datagram)>;

    Kcp(std::uint32_t conv, Output output);

    // Queues one message; false when it is empty or needs more than 255 fragments (or
    // more than the receive window holds).
    bool Send(std::span<const std::uint8_t> data);
    // The next whole message, if one has arrived.
    std::optional<std::vector<std::uint8_t>> Recv();
    // A received datagram; false when it is malformed or of another conversation (its
    // segments up to the fault are taken).
    bool Input(std::span<const std::uint8_t> datagram);
    // Advances the clock (ms); flushes when the interval has passed.
    void Update(std::uint32_t current);
    // Sends what is due now: acknowledgements, window probes, new and retransmitted data.
    void Flush();

    void NoDelay(bool nodelay, int interval, int resend, bool nc);
    void WndSize(int sndwnd, int rcvwnd);
    // False for an MTU below 50 or above 65535.
    bool SetMtu(int mtu);
    void SetMinRto(int ms) { rxMinRto_ = static_cast<std::uint32_t>(ms < 1 ? 1 : ms); }

    // Segments sent and not yet acknowledged, or still queued.
    int WaitSnd() const { return static_cast<int>(sndBuf_.size() + sndQueue_.size()); }
    bool HasPendingAcks() const { return !ackList_.empty(); }
    bool Dead() const { return dead_; }
    std::uint32_t Conv() const { return conv_; }
    int Mss() const { return static_cast<int>(mss_); }

private:
    struct Segment {
        std::uint32_t conv = 0;
        std::uint8_t cmd = 0;
        std::uint8_t frg = 0;
        std::uint16_t wnd = 0;
        std::uint32_t ts = 0;
        std::uint32_t sn = 0;
        std::uint32_t una = 0;
        std::uint32_t resendts = 0;
        std::uint32_t rto = 0;
        std::uint32_t fastack = 0;
        std::uint32_t xmit = 0;
        std::vector<std::uint8_t> data;
    };

    void UpdateAck(std::int32_t rtt);
    void ShrinkBuf();
    void ParseAck(std::uint32_t sn);
    void ParseUna(std::uint32_t una);
    void ParseFastAck(std::uint32_t sn);
    void ParseData(Segment segment);
    std::uint16_t WndUnused() const;
    void Encode(std::vector<std::uint8_t>& out, const Segment& s) const;
    void Emit(std::vector<std::uint8_t>& buffer, std::size_t need);

    std::uint32_t conv_;
    Output output_;
    std::uint32_t mtu_ = 1400;
    std::uint32_t mss_ = 1400 - OVERHEAD;
    std::uint32_t sndUna_ = 0, sndNxt_ = 0, rcvNxt_ = 0;
    std::uint32_t ssthresh_ = 2;
    std::int32_t rxRttval_ = 0, rxSrtt_ = 0;
    std::uint32_t rxRto_ = 200, rxMinRto_ = 100;
    std::uint32_t sndWnd_ = 32, rcvWnd_ = 128, rmtWnd_ = 128, cwnd_ = 0, incr_ = 0;
    std::uint32_t probe_ = 0, tsProbe_ = 0, probeWait_ = 0;
    std::uint32_t current_ = 0, interval_ = 100, tsFlush_ = 100;
    bool nodelay_ = false, updated_ = false, nocwnd_ = false, dead_ = false;
    std::uint32_t fastresend_ = 0;
    std::deque<Segment> sndQueue_, sndBuf_, rcvQueue_, rcvBuf_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ackList_; // sn, ts
};

} // namespace Velmo::Networking::Kcp
