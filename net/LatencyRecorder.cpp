/*
 * Turns send and receive marks into latency samples and running statistics. A send mark stores the
 * time; a receive mark opens a new window if the old one has run out, appends the difference as a
 * sample and recalculates. The public methods here take the mutex, while ResetLocked and Calculate
 * expect the caller to hold it.
 */
#include "net/LatencyRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DateTime.h"

namespace Velmo::Networking {

std::int64_t LatencyRecorder::Now() {
    return Engine::DateTime::UnixTimeMilliseconds() * 10000;
}

void LatencyRecorder::OnSendMessage() {
    std::lock_guard lock(mutex_);
    _lastSendPingTime = Now();
}

void LatencyRecorder::OnReceiveMessage() {
    std::lock_guard lock(mutex_);
    const std::int64_t now = Now();
    // A negative start means no window yet. The division drops fractions, so with a range of 60 a
    // receive at 60.9 s still belongs to the window and one at 61 s opens the next, as its first
    // sample.
    if (_lastCircleStartTime < 0 || (now - _lastCircleStartTime) / 10000000 > _timeRange)
        ResetLocked(now);
    const std::int64_t ms = (now - _lastSendPingTime) / 10000;
    _latency = static_cast<int>(
        std::clamp<std::int64_t>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    _lastReceivePingTime = now;
    _latencyList.push_back(_latency);
    Calculate();
}

void LatencyRecorder::Reset() {
    std::lock_guard lock(mutex_);
    ResetLocked(Now());
}

// Leaves the send time alone, so a reply that arrives after a reset is still measured.
void LatencyRecorder::ResetLocked(std::int64_t now) {
    _lastCircleStartTime = now;
    _latencyList.clear();
    _latency = 0;
    _maxLatency = 0;
    _avgLatency = 0;
    _stdLatency = 0;
    _minLatency = std::numeric_limits<int>::max();
}

void LatencyRecorder::Calculate() {
    if (_latencyList.empty())
        return;
    const int newest = _latencyList.back();
    _minLatency = std::min(_minLatency, newest);
    _maxLatency = std::max(_maxLatency, newest);
    std::int64_t sum = 0;
    for (int v : _latencyList)
        sum += v;
    const std::int64_t count = static_cast<std::int64_t>(_latencyList.size());
    _avgLatency = static_cast<int>(sum / count);
    double squares = 0.0;
    for (int v : _latencyList) {
        // Measured from the truncated average: samples 10, 20 and 31 give 20, squares of 221 and a
        // deviation of 8.
        const double d = static_cast<double>(v) - static_cast<double>(_avgLatency);
        squares += d * d;
    }
    _stdLatency = static_cast<int>(std::sqrt(squares / static_cast<double>(count)));
}

int LatencyRecorder::Latency() const {
    std::lock_guard lock(mutex_);
    return _latency;
}
int LatencyRecorder::MinLatency() const {
    std::lock_guard lock(mutex_);
    return _minLatency;
}
int LatencyRecorder::MaxLatency() const {
    std::lock_guard lock(mutex_);
    return _maxLatency;
}
int LatencyRecorder::AvgLatency() const {
    std::lock_guard lock(mutex_);
    return _avgLatency;
}
int LatencyRecorder::StdLatency() const {
    std::lock_guard lock(mutex_);
    return _stdLatency;
}

} // namespace Velmo::Networking
