/*
 * Implements the KCP reliable transport on top of datagrams that the caller carries. Send cuts a
 * message into fragments on sndQueue_; Flush moves them into sndBuf_ as the window allows, where
 * they stay until acknowledged, and hands packed datagrams to output_. Input takes the peer's
 * datagrams, settles acknowledgements and orders data through rcvBuf_ into rcvQueue_, from which
 * Recv rebuilds messages. Update supplies the clock and decides when to flush, so it must be
 * called regularly; nothing is sent before its first call.
 */
#include "net/kcp/Kcp.h"

#include <algorithm>
#include <cstring>

namespace Velmo::Networking::Kcp {

namespace {

constexpr std::uint32_t RTO_NODELAY = 30;
constexpr std::uint32_t RTO_MIN = 100;
constexpr std::uint32_t RTO_MAX = 60000;
// ASK_SEND and ASK_TELL are bits of probe_: the first makes the next flush ask for the peer's
// window, the second makes it announce our own.
constexpr std::uint32_t ASK_SEND = 1;
constexpr std::uint32_t ASK_TELL = 2;
constexpr std::uint32_t PROBE_INIT = 7000;
constexpr std::uint32_t PROBE_LIMIT = 120000;
constexpr std::uint32_t THRESH_MIN = 2;
constexpr std::uint32_t FAST_LIMIT = 5;
constexpr std::uint32_t WND_RCV_MIN = 128;

// Sequence numbers and times wrap: compared by their difference.
std::int32_t Diff(std::uint32_t later, std::uint32_t earlier) {
    // The unsigned subtraction wraps, so 2 against 0xFFFFFFFF gives 3. The order is right only
    // while the two values are less than half the 32-bit range apart.
    return static_cast<std::int32_t>(later - earlier);
}

// Put and Get move the low byte first by shifting, so the wire format does not depend on the
// host's byte order or alignment.
template <typename T>
void Put(std::vector<std::uint8_t>& out, T v) {
    for (std::size_t i = 0; i < sizeof v; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
}

template <typename T>
T Get(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

} // namespace

Kcp::Kcp(std::uint32_t conv, Output output) : conv_(conv), output_(std::move(output)) {}

bool Kcp::Send(std::span<const std::uint8_t> data) {
    if (data.empty())
        return false;
    // Rounds up: with an mss_ of 1000, 2500 bytes make 3 fragments. Both limits are checked before
    // anything is queued, so a refused message leaves no part behind.
    const std::size_t count = (data.size() + mss_ - 1) / mss_;
    if (count > MAX_FRAGMENTS || count > rcvWnd_)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        Segment s;
        const std::size_t at = i * mss_;
        const std::size_t n = std::min<std::size_t>(mss_, data.size() - at);
        s.data.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                      data.begin() + static_cast<std::ptrdiff_t>(at + n));
        // Counts down to zero, so three fragments carry 2, 1, 0: the first tells Recv how many to
        // wait for and the 0 marks the end.
        s.frg = static_cast<std::uint8_t>(count - i - 1);
        sndQueue_.push_back(std::move(s));
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> Kcp::Recv() {
    if (rcvQueue_.empty())
        return std::nullopt;
    const std::size_t parts = static_cast<std::size_t>(rcvQueue_.front().frg) + 1;
    if (rcvQueue_.size() < parts)
        return std::nullopt;
    // Noted before the queue is drained, as a full queue was announced to the peer as a window of
    // zero.
    const bool recover = rcvQueue_.size() >= rcvWnd_;
    std::vector<std::uint8_t> message;
    for (std::size_t i = 0; i < parts; ++i) {
        Segment& s = rcvQueue_.front();
        message.insert(message.end(), s.data.begin(), s.data.end());
        const bool last = s.frg == 0;
        rcvQueue_.pop_front();
        if (last)
            break;
    }
    // Taking a message out may make room for segments that were in order but had to wait in
    // rcvBuf_.
    while (!rcvBuf_.empty() && rcvBuf_.front().sn == rcvNxt_ && rcvQueue_.size() < rcvWnd_) {
        rcvQueue_.push_back(std::move(rcvBuf_.front()));
        rcvBuf_.pop_front();
        ++rcvNxt_;
    }
    // The window was full and has room again: tell the peer at once.
    if (recover && rcvQueue_.size() < rcvWnd_)
        probe_ |= ASK_TELL;
    return message;
}

// Keeps a smoothed round trip and its deviation and derives the retransmission timeout from them.
// A first sample of 100 gives 100 and 50, hence 100 + 4 * 50 = 300 if interval_ is not above 200.
// A following 140 gives 105 and 47, hence 293 if interval_ is not above 188.
void Kcp::UpdateAck(std::int32_t rtt) {
    if (rxSrtt_ == 0) {
        rxSrtt_ = rtt;
        rxRttval_ = rtt / 2;
    } else {
        const std::int32_t delta = rtt > rxSrtt_ ? rtt - rxSrtt_ : rxSrtt_ - rtt;
        rxRttval_ = (3 * rxRttval_ + delta) / 4;
        rxSrtt_ = (7 * rxSrtt_ + rtt) / 8;
        if (rxSrtt_ < 1)
            rxSrtt_ = 1;
    }
    const std::uint32_t rto =
        static_cast<std::uint32_t>(rxSrtt_) + std::max(interval_, static_cast<std::uint32_t>(4 * rxRttval_));
    rxRto_ = std::clamp(rto, rxMinRto_, RTO_MAX);
}

void Kcp::ShrinkBuf() {
    // sndUna_ is the oldest unacknowledged number, or sndNxt_ when nothing is in flight. It must
    // be refreshed whenever segments leave sndBuf_, since the window and the range checks build on
    // it.
    sndUna_ = sndBuf_.empty() ? sndNxt_ : sndBuf_.front().sn;
}

void Kcp::ParseAck(std::uint32_t sn) {
    if (Diff(sn, sndUna_) < 0 || Diff(sn, sndNxt_) >= 0)
        return;
    for (auto it = sndBuf_.begin(); it != sndBuf_.end(); ++it) {
        if (it->sn == sn) {
            sndBuf_.erase(it);
            return;
        }
        // sndBuf_ is in sequence order, so passing sn means that segment was already removed.
        if (Diff(sn, it->sn) < 0)
            return;
    }
}

void Kcp::ParseUna(std::uint32_t una) {
    // una is the number the peer expects next, so everything below it has arrived: 8 removes 5, 6
    // and 7 but keeps 8.
    while (!sndBuf_.empty() && Diff(una, sndBuf_.front().sn) > 0)
        sndBuf_.pop_front();
}

// Counts, for each segment older than sn, that a later one was acknowledged first; Flush resends
// early once the count reaches its threshold.
void Kcp::ParseFastAck(std::uint32_t sn) {
    if (Diff(sn, sndUna_) < 0 || Diff(sn, sndNxt_) >= 0)
        return;
    for (Segment& s : sndBuf_) {
        if (Diff(sn, s.sn) < 0)
            break;
        if (sn != s.sn)
            ++s.fastack;
    }
}

void Kcp::ParseData(Segment segment) {
    const std::uint32_t sn = segment.sn;
    // Accepts only numbers from rcvNxt_ up to, but not including, rcvNxt_ + rcvWnd_, which bounds
    // what rcvBuf_ can hold.
    if (Diff(sn, rcvNxt_ + rcvWnd_) >= 0 || Diff(sn, rcvNxt_) < 0)
        return;
    // Sorted by sequence number, duplicates dropped.
    auto it = rcvBuf_.end();
    bool repeat = false;
    while (it != rcvBuf_.begin()) {
        auto prev = std::prev(it);
        if (prev->sn == sn) {
            repeat = true;
            break;
        }
        if (Diff(sn, prev->sn) > 0)
            break;
        it = prev;
    }
    if (!repeat)
        rcvBuf_.insert(it, std::move(segment));
    // Moves the run without gaps to rcvQueue_. With rcvNxt_ at 5 and 6 and 7 waiting, the arrival
    // of 5 releases all three and rcvNxt_ becomes 8.
    while (!rcvBuf_.empty() && rcvBuf_.front().sn == rcvNxt_ && rcvQueue_.size() < rcvWnd_) {
        rcvQueue_.push_back(std::move(rcvBuf_.front()));
        rcvBuf_.pop_front();
        ++rcvNxt_;
    }
}

bool Kcp::Input(std::span<const std::uint8_t> datagram) {
    if (datagram.size() < static_cast<std::size_t>(OVERHEAD))
        return false;
    const std::uint32_t prevUna = sndUna_;
    bool sawAck = false;
    std::uint32_t maxAck = 0;
    std::size_t at = 0;
    bool sound = true;
    while (datagram.size() - at >= static_cast<std::size_t>(OVERHEAD)) {
        const std::uint8_t* p = datagram.data() + at;
        const auto conv = Get<std::uint32_t>(p);
        const std::uint8_t cmd = p[4];
        const std::uint8_t frg = p[5];
        const auto wnd = Get<std::uint16_t>(p + 6);
        const auto ts = Get<std::uint32_t>(p + 8);
        const auto sn = Get<std::uint32_t>(p + 12);
        const auto una = Get<std::uint32_t>(p + 16);
        const auto len = Get<std::uint32_t>(p + 20);
        at += OVERHEAD;
        // len is compared with the bytes left before any data is read. Segments handled before a
        // bad one keep their effect although the result is false.
        if (conv != conv_ || len > datagram.size() - at ||
            (cmd != CMD_PUSH && cmd != CMD_ACK && cmd != CMD_WASK && cmd != CMD_WINS)) {
            sound = false;
            break;
        }
        rmtWnd_ = wnd;
        ParseUna(una);
        ShrinkBuf();
        if (cmd == CMD_ACK) {
            // The echoed time is the peer's word: a round trip beyond the largest
            // timeout is no measurement.
            if (const std::int32_t rtt = Diff(current_, ts); rtt >= 0 && rtt <= static_cast<std::int32_t>(RTO_MAX))
                UpdateAck(rtt);
            ParseAck(sn);
            ShrinkBuf();
            if (!sawAck || Diff(sn, maxAck) > 0)
                maxAck = sn;
            sawAck = true;
        } else if (cmd == CMD_PUSH) {
            if (Diff(sn, rcvNxt_ + rcvWnd_) < 0) {
                // Segments below rcvNxt_ are acknowledged again, since the earlier acknowledgement
                // may have been lost. Those beyond the window get none, so the peer will resend
                // them.
                ackList_.emplace_back(sn, ts);
                if (Diff(sn, rcvNxt_) >= 0) {
                    Segment s;
                    s.conv = conv;
                    s.cmd = cmd;
                    s.frg = frg;
                    s.wnd = wnd;
                    s.ts = ts;
                    s.sn = sn;
                    s.una = una;
                    s.data.assign(p + OVERHEAD, p + OVERHEAD + len);
                    ParseData(std::move(s));
                }
            }
        } else if (cmd == CMD_WASK) {
            probe_ |= ASK_TELL;
        }
        at += len;
    }
    // Done once per datagram with the highest number, so several acknowledgements arriving
    // together count as a single skip.
    if (sawAck)
        ParseFastAck(maxAck);
    // Congestion window growth as acknowledgements move the send window on.
    if (Diff(sndUna_, prevUna) > 0 && cwnd_ < rmtWnd_) {
        const std::uint32_t mss = mss_;
        if (cwnd_ < ssthresh_) {
            ++cwnd_;
            incr_ += mss;
        } else {
            if (incr_ < mss)
                incr_ = mss;
            // Past ssthresh_ the growth slows: with an mss of 1000 and incr_ at 4000, one step
            // adds 250 + 62. cwnd_ follows only when incr_ reaches the size of one more segment.
            incr_ += (mss * mss) / incr_ + (mss / 16);
            if ((cwnd_ + 1) * mss <= incr_)
                cwnd_ = (incr_ + mss - 1) / (mss > 0 ? mss : 1);
        }
        if (cwnd_ > rmtWnd_) {
            cwnd_ = rmtWnd_;
            incr_ = rmtWnd_ * mss;
        }
    }
    return sound;
}

std::uint16_t Kcp::WndUnused() const {
    const std::size_t held = rcvQueue_.size();
    // Capped at 65535 because the header field has 16 bits.
    return held < rcvWnd_ ? static_cast<std::uint16_t>(std::min<std::size_t>(rcvWnd_ - held, 65535)) : 0;
}

void Kcp::Encode(std::vector<std::uint8_t>& out, const Segment& s) const {
    Put(out, s.conv);
    Put(out, s.cmd);
    Put(out, s.frg);
    Put(out, s.wnd);
    Put(out, s.ts);
    Put(out, s.sn);
    Put(out, s.una);
    Put(out, static_cast<std::uint32_t>(s.data.size()));
    out.insert(out.end(), s.data.begin(), s.data.end());
}

// Sends the packed buffer first if need more bytes would exceed mtu_, so small segments share a
// datagram. Callers must call it before each Encode.
void Kcp::Emit(std::vector<std::uint8_t>& buffer, std::size_t need) {
    if (!buffer.empty() && buffer.size() + need > mtu_) {
        output_(buffer);
        buffer.clear();
    }
}

void Kcp::Flush() {
    if (!updated_)
        return;
    std::vector<std::uint8_t> buffer;
    buffer.reserve(mtu_);
    // One header is reused for acknowledgements and window messages; its wnd and una also go into
    // the data segments below.
    Segment head;
    head.conv = conv_;
    head.cmd = CMD_ACK;
    head.wnd = WndUnused();
    head.una = rcvNxt_;

    for (const auto& [sn, ts] : ackList_) {
        Emit(buffer, OVERHEAD);
        head.sn = sn;
        head.ts = ts;
        Encode(buffer, head);
    }
    ackList_.clear();

    // Ask for the peer's window while it is closed, backing off.
    if (rmtWnd_ == 0) {
        // The first flush that sees a closed window only sets the timer. The first question goes
        // out after 7000, the next 10500 later, then 15750, up to 120000.
        if (probeWait_ == 0) {
            probeWait_ = PROBE_INIT;
            tsProbe_ = current_ + probeWait_;
        } else if (Diff(current_, tsProbe_) >= 0) {
            probeWait_ = std::max(probeWait_, PROBE_INIT);
            probeWait_ = std::min(probeWait_ + probeWait_ / 2, PROBE_LIMIT);
            tsProbe_ = current_ + probeWait_;
            probe_ |= ASK_SEND;
        }
    } else {
        tsProbe_ = 0;
        probeWait_ = 0;
    }
    head.sn = 0;
    head.ts = 0;
    if (probe_ & ASK_SEND) {
        head.cmd = CMD_WASK;
        Emit(buffer, OVERHEAD);
        Encode(buffer, head);
    }
    if (probe_ & ASK_TELL) {
        head.cmd = CMD_WINS;
        Emit(buffer, OVERHEAD);
        Encode(buffer, head);
    }
    probe_ = 0;

    std::uint32_t window = std::min(sndWnd_, rmtWnd_);
    if (!nocwnd_)
        window = std::min(cwnd_, window);
    // New data enters only while fewer than window numbers are outstanding. An xmit of 0 marks a
    // segment for its first sending in the loop below.
    while (!sndQueue_.empty() && Diff(sndNxt_, sndUna_ + window) < 0) {
        Segment s = std::move(sndQueue_.front());
        sndQueue_.pop_front();
        s.conv = conv_;
        s.cmd = CMD_PUSH;
        s.wnd = head.wnd;
        s.ts = current_;
        s.sn = sndNxt_++;
        s.una = rcvNxt_;
        s.resendts = current_;
        s.rto = rxRto_;
        s.fastack = 0;
        s.xmit = 0;
        sndBuf_.push_back(std::move(s));
    }

    const std::uint32_t resent = fastresend_ > 0 ? fastresend_ : 0xFFFFFFFFu;
    // Without nodelay the first timeout gets an eighth more: 225 for an rxRto_ of 200.
    const std::uint32_t rtomin = nodelay_ ? 0 : (rxRto_ >> 3);
    bool change = false;
    bool lost = false;
    for (Segment& s : sndBuf_) {
        bool send = false;
        if (s.xmit == 0) {
            send = true;
            ++s.xmit;
            s.rto = rxRto_;
            s.resendts = current_ + s.rto + rtomin;
        } else if (Diff(current_, s.resendts) >= 0) {
            send = true;
            ++s.xmit;
            // With rxRto_ steady at 200, repeated timeouts double the wait to 400 and 800; with
            // nodelay they add half, giving 300 and 400.
            s.rto += nodelay_ ? rxRto_ / 2 : std::max(s.rto, rxRto_);
            s.resendts = current_ + s.rto;
            lost = true;
        } else if (s.fastack >= resent && s.xmit <= FAST_LIMIT) {
            send = true;
            ++s.xmit;
            s.fastack = 0;
            s.resendts = current_ + s.rto;
            change = true;
        }
        if (!send)
            continue;
        // Refreshed on each sending, so the echoed time measures the latest transmission and the
        // peer gets the current window and una.
        s.ts = current_;
        s.wnd = head.wnd;
        s.una = rcvNxt_;
        Emit(buffer, OVERHEAD + s.data.size());
        Encode(buffer, s);
        if (s.xmit >= DEAD_LINK)
            dead_ = true;
    }
    if (!buffer.empty())
        output_(buffer);

    if (change) {
        // An early resend halves the load instead of restarting: 20 in flight with a threshold of
        // 2 gives an ssthresh_ of 10 and a cwnd_ of 12.
        const std::uint32_t inflight = sndNxt_ - sndUna_;
        ssthresh_ = std::max(inflight / 2, THRESH_MIN);
        cwnd_ = ssthresh_ + resent;
        incr_ = cwnd_ * mss_;
    }
    if (lost) {
        // Comes after the early-resend case so that a timeout in the same flush prevails and
        // sending restarts from one segment.
        ssthresh_ = std::max(window / 2, THRESH_MIN);
        cwnd_ = 1;
        incr_ = mss_;
    }
    if (cwnd_ < 1) {
        cwnd_ = 1;
        incr_ = mss_;
    }
}

void Kcp::Update(std::uint32_t current) {
    current_ = current;
    if (!updated_) {
        updated_ = true;
        tsFlush_ = current_;
    }
    std::int32_t slap = Diff(current_, tsFlush_);
    // A clock that jumped by 10000 or more either way restarts the schedule and flushes now.
    if (slap >= 10000 || slap < -10000) {
        tsFlush_ = current_;
        slap = 0;
    }
    if (slap >= 0) {
        // Keeps a steady beat, but does not make up missed ones. With an interval of 100 and a
        // flush due at 1000, a call at 1030 sets 1100, and a call at 1250 sets 1350.
        tsFlush_ += interval_;
        if (Diff(current_, tsFlush_) >= 0)
            tsFlush_ = current_ + interval_;
        Flush();
    }
}

void Kcp::NoDelay(bool nodelay, int interval, int resend, bool nc) {
    nodelay_ = nodelay;
    rxMinRto_ = nodelay ? RTO_NODELAY : RTO_MIN;
    interval_ = static_cast<std::uint32_t>(std::clamp(interval, 10, 5000));
    fastresend_ = resend > 0 ? static_cast<std::uint32_t>(resend) : 0;
    nocwnd_ = nc;
}

void Kcp::WndSize(int sndwnd, int rcvwnd) {
    if (sndwnd > 0)
        sndWnd_ = static_cast<std::uint32_t>(sndwnd);
    // Smaller requests are raised to 128; zero or a negative value leaves the window unchanged.
    if (rcvwnd > 0)
        rcvWnd_ = std::max(static_cast<std::uint32_t>(rcvwnd), WND_RCV_MIN);
}

bool Kcp::SetMtu(int mtu) {
    if (mtu < 50 || mtu > 65535)
        return false;
    mtu_ = static_cast<std::uint32_t>(mtu);
    // The lower limit of 50 keeps mss_ positive after the 24 header bytes. Fragments already
    // queued keep the size they were cut to.
    mss_ = mtu_ - OVERHEAD;
    return true;
}

} // namespace Velmo::Networking::Kcp
