#pragma once

// A stopwatch over the game clock (Time) and the real clock (RealTime), both in
// seconds. Stopping freezes neither reading: while stopped, Time keeps growing
// until ReStart takes the paused span out of both.

namespace Velmo {

class Timer {
public:
    // Starts at once, as if startTime seconds had already passed.
    explicit Timer(float startTime = 0.0f) { Start(startTime); }

    void Start(float startTime = 0.0f);
    void Stop();
    void ReStart();

    float Time() const;
    float RealTime() const;
    bool Stopped() const { return !_running; }

private:
    bool _running = false;
    float _startTime = 0.0f;
    float _stopTime = 0.0f;
    float _removeStopTime = 0.0f;
    float _startRealTime = 0.0f;
    float _stopRealTime = 0.0f;
    float _removeStopRealTime = 0.0f;
};

} // namespace Velmo
