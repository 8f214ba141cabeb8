#pragma once

// The frame clock. All values are seconds and change only at the start of a frame
// (see Runtime::RunFrame), so every reader within a frame sees the same time. The
// one exception is realtimeSinceStartup in a real-time run, which reads the
// monotonic clock. Under test the clock is virtual: it advances by exactly the
// deltas the test passes to RunFrame.

#include <cstdint>

namespace Engine {

class Time {
public:
    // Game time of the current frame: the sum of the scaled deltas so far.
    static float time();
    static double timeAsDouble();
    // Scaled delta of the current frame (unscaled delta × timeScale).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Sum of the unscaled deltas so far.
    static float unscaledTime();
    // Seconds since start-up: the virtual clock under test, the monotonic clock in
    // a real-time run.
    static float realtimeSinceStartup();
    // Frames begun so far; 1 during the first frame.
    static int frameCount();

    static float timeScale();
    // Factor from unscaled to game time; negative values are refused.
    static void SetTimeScale(float scale);
};

namespace detail {
// Called by the runtime only.
void AdvanceTime(float unscaledDelta);
void ResetTime();
void UseRealClock(bool real);
} // namespace detail

} // namespace Engine
