#pragma once

// Runs engine frames. One frame, in this fixed order:
//   1. clock: frame count + 1, deltas and game time set for the whole frame;
//   2. app events sent since the last frame (pause, focus, low memory), in order,
//      then the actions other threads handed back (Workers.h);
//   3. Start of every component enabled on an active object that has not started
//      (components added by a Start also start in this frame);
//   4. fixed steps of the rigid-body world (PhysicsWorld, when auto-simulating), then
//      Update of every started, enabled component of an active object, by
//      ExecutionOrder, then in the order the components were added; a component
//      added during this phase first updates in the next frame;
//   5. tweens (Tween.h) and asynchronous scene loads advance, then tasks waiting
//      for the next frame, for seconds or for a condition, then the awaitable
//      tasks' frame waits (Tasks.h);
//   6. LateUpdate, as Update, then the UI rebuilds (CanvasUpdateRegistry);
//   7. tasks waiting for the end of the frame;
//   8. deferred destruction (Object::Destroy), in call order;
//   9. when Quit was requested: OnApplicationQuit, then Application::quitting.
// Tests step the virtual clock with RunFrame; the app runs RunRealTime.

#include <functional>

namespace Engine {

class Runtime {
public:
    enum class Phase { Idle, Events, Start, Update, Tasks, LateUpdate, EndOfFrame, Destroy };

    // One frame whose unscaled delta is the given number of seconds (negative: 0).
    static void RunFrame(float unscaledDeltaSeconds);
    // Runs frames on the monotonic clock, paced by Application::targetFrameRate,
    // until the app quits or keepRunning (when given) returns false.
    static void RunRealTime(const std::function<bool()>& keepRunning = {});
    // End of the app: OnApplicationQuit (if not yet sent), then every object is
    // destroyed (OnDisable, OnDestroy).
    static void Shutdown();
    // Back to a fresh engine for the next test: every object destroyed, tasks ended,
    // clock, app state and scene registry reset.
    static void Reset();

    static Phase CurrentPhase();
    static bool InFrame();
};

} // namespace Engine
