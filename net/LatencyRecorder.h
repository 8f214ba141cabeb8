#pragma once

// Heartbeat latency over a time window: each receive after a send is one sample
// (milliseconds); a receive more than the window's seconds after the window began
// starts a new window. Minimum and maximum run over the window; average and standard
// deviation are whole milliseconds, truncated. Marked from a receive thread, read on
// the main thread: guarded.

#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace Velmo::Networking {

class LatencyRecorder {
public:
    explicit LatencyRecorder(int timeRange) : _timeRange(timeRange) {}

    void OnSendMessage();
    void OnReceiveMessage();
    void Reset();

    int Latency() const;
    int MinLatency() const;
    int MaxLatency() const;
    int AvgLatency() const;
    int StdLatency() const;

private:
    // Ticks of 100 ns on the UTC clock.
    static std::int64_t Now();
    void ResetLocked(std::int64_t now);
    void Calculate();

    mutable std::mutex mutex_;
    int _timeRange;
    std::int64_t _lastSendPingTime = 0;
    std::int64_t _lastReceivePingTime = 0;
    std::int64_t _lastCircleStartTime = -1;
    int _latency = 0;
    int _minLatency = std::numeric_limits<int>::max();
    int _maxLatency = 0;
    int _avgLatency = 0;
    int _stdLatency = 0;
    std::vector<int> _latencyList;
};

} // namespace Velmo::Networking
