/*
 * Holds one process-wide clock that the runtime advances once a frame and the getters only read.
 * Each advance stores the frame's raw and scaled deltas and adds them to two separate totals, so a
 * time scale of 0 stops game time while unscaled time runs on.
 */
#include "platform/engine/Time.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
struct Clock {
    // Summed in double and narrowed only on reading: near 100000 seconds a float moves in steps of
    // about 0.008, which would swallow or distort small deltas.
    double time = 0.0;
    double unscaledTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    int frames = 0;
    bool real = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Clock& State() {
    static Clock c;
    return c;
}
} // namespace

float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::deltaTime() {
    return State().delta;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDelta;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
int Time::frameCount() {
    return State().frames;
}
float Time::timeScale() {
    return State().scale;
}

float Time::realtimeSinceStartup() {
    const Clock& c = State();
    if (!c.real)
        return static_cast<float>(c.unscaledTime);
    std::chrono::duration<double> since = std::chrono::steady_clock::now() - c.start;
    return static_cast<float>(since.count());
}

void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.0f) || std::isinf(scale))
        throw std::invalid_argument("Time.timeScale must be a finite value >= 0, got " + std::to_string(scale));
    State().scale = scale;
}

namespace detail {
void AdvanceTime(float unscaledDelta) {
    Clock& c = State();
    // A negative or NaN delta counts as 0; the frame itself is still counted.
    if (!(unscaledDelta >= 0.0f))
        unscaledDelta = 0.0f;
    c.unscaledDelta = unscaledDelta;
    c.delta = unscaledDelta * c.scale;
    c.unscaledTime += unscaledDelta;
    c.time += c.delta;
    ++c.frames;
}

void ResetTime() {
    Clock& c = State();
    c = Clock{};
}

void UseRealClock(bool real) {
    Clock& c = State();
    c.real = real;
    // Backdates the start by the time already run, so the switch causes no jump: after 12 unscaled
    // seconds the real clock goes on from 12.
    c.start = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(c.unscaledTime));
}
} // namespace detail

} // namespace Engine
