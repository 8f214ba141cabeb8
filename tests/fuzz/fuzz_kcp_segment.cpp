// libFuzzer harness: received KCP datagrams (Velmo::Networking::Kcp::Kcp::Input, then
// the messages reassembled by Recv), interleaved with sends and clock steps so that
// acknowledgements, retransmission and window probes run on what was read. Input:
// records of one control byte and a length byte, then that many datagram bytes. The
// control byte's low bits step the clock, bit 6 queues a message, bit 7 flushes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/kcp/Kcp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Velmo::Networking::Kcp::Kcp;
    if (size == 0)
        return 0;
    std::size_t out = 0;
    Kcp kcp(0, [&out](std::span<const std::uint8_t> d) { out += d.size(); });
    kcp.NoDelay(data[0] & 1, 10, 2, true);
    kcp.SetMtu(200);
    kcp.WndSize(8, 8);
    std::uint32_t now = 0;
    kcp.Update(now);
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t control = data[at];
        const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
        at += 2;
        kcp.Input(std::span<const std::uint8_t>(data + at, n));
        at += n;
        if (control & 0x40) {
            static const std::uint8_t message[600] = {};
            kcp.Send(std::span<const std::uint8_t>(message, 1 + control % 500));
        }
        now += (control & 0x3F) * 50u;
        kcp.Update(now);
        if (control & 0x80)
            kcp.Flush();
        while (auto m = kcp.Recv())
            out += m->size();
    }
    (void)out;
    return 0;
}
