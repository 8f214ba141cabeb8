#include "core/Timer.h"

#include "platform/engine/Time.h"

namespace Velmo {

void Timer::Start(float startTime) {
    _startTime = Engine::Time::time() - startTime;
    _startRealTime = Engine::Time::realtimeSinceStartup() - startTime;
    _removeStopTime = 0.0f;
    _removeStopRealTime = 0.0f;
    _running = true;
}

void Timer::Stop() {
    if (!_running)
        return;
    _running = false;
    _stopTime = Engine::Time::time();
    _stopRealTime = Engine::Time::realtimeSinceStartup();
}

void Timer::ReStart() {
    if (_running)
        return;
    _running = true;
    _removeStopTime += Engine::Time::time() - _stopTime;
    _removeStopRealTime += Engine::Time::realtimeSinceStartup() - _stopRealTime;
}

float Timer::Time() const {
    return Engine::Time::time() - _startTime - _removeStopTime;
}

float Timer::RealTime() const {
    return Engine::Time::realtimeSinceStartup() - _startRealTime - _removeStopRealTime;
}

} // namespace Velmo
