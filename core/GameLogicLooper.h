#pragma once

// The fixed-step logic loop. Update runs once per engine frame (from the
// GameManager) and takes logic steps on the game clock:
//   normal mode      at most one step per frame; when frames are slower than the
//                    step, the loop falls behind the clock and never skips a step;
//   catch-up mode    (SpeedMode) every step owed by the clock, in this frame;
//   split-frame mode (EnableSplitFrame) the three phases of a step (pre-update
//                    queue, LogicUpdate, after-update queue) at 0, 1/3 and 2/3 of
//                    the step, in whichever frames reach those times; a phase not
//                    reached before the next step begins is dropped.
// A step: FrameCount + 1, PreUpdateQueue, LogicUpdate, AfterUpdateQueue. A step
// length that is not a positive number is refused (logged once, no step taken).

#include <array>
#include <cstdint>

#include "platform/engine/Event.h"

namespace Velmo::Core {

class GameLogicLooper {
public:
    GameLogicLooper();
    virtual ~GameLogicLooper() = default;

    // Step length in seconds.
    virtual float DeltaTime() const = 0;
    // The subclass's own per-step work.
    virtual void LogicUpdate() = 0;

    void Update();
    // Restarts the step clock at now and takes one step at once, enabled or not.
    void ForceUpdate();

    std::uint32_t FrameCount = 0;
    bool SpeedMode = false;
    bool Enable = true;
    bool EnableSplitFrame = false;
    // Each starts holding one shared no-op handler.
    Engine::Event<> PreUpdateQueue;
    Engine::Event<> AfterUpdateQueue;
    // Frames per second over the last count window (at least one second) and the
    // mean of the last (up to) ten windows.
    float Fps1 = 0.0f;
    float Fps10 = 0.0f;

private:
    void Step();
    void CountFrame(double now);

    // The step clock in double: a float stops advancing by a 0.02 s step after about
    // six days of game time, and the catch-up loop would then never end.
    double _lastUpdateTime = 0.0;
    bool refusedStepLogged_ = false;
    bool _hasCallPreUpdate = false;
    bool _hasCallUpdate = false;
    bool _hasCallLateUpdate = false;
    int _fpsTop = 0;
    std::array<int, 10> _countOfFrame{};
    int _countOfFrames10 = 0;
    double _lastCountTime = 0.0;
    int _countFrames = 0;
    bool _countOf10SecondFlag = false;
};

} // namespace Velmo::Core
