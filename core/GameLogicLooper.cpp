#include "core/GameLogicLooper.h"

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Velmo::Core {

namespace {
void NoOp() {}
} // namespace

GameLogicLooper::GameLogicLooper() {
    PreUpdateQueue.Subscribe(NoOp);
    AfterUpdateQueue.Subscribe(NoOp);
}

void GameLogicLooper::Step() {
    ++FrameCount;
    PreUpdateQueue.Invoke();
    LogicUpdate();
    AfterUpdateQueue.Invoke();
}

void GameLogicLooper::CountFrame(double now) {
    ++_countFrames;
    if (now - _lastCountTime >= 1.0) {
        Fps1 = static_cast<float>(static_cast<double>(_countFrames) / (now - _lastCountTime));
        _lastCountTime = now;
        _countOfFrames10 += _countFrames - _countOfFrame[static_cast<size_t>(_fpsTop)];
        Fps10 = static_cast<float>(_countOfFrames10) / static_cast<float>(_countOf10SecondFlag ? 10 : _fpsTop + 1);
        _countOfFrame[static_cast<size_t>(_fpsTop)] = _countFrames;
        ++_fpsTop;
        if (_fpsTop == 10) {
            _fpsTop = 0;
            _countOf10SecondFlag = true;
        }
        _countFrames = 0;
    }
}

void GameLogicLooper::Update() {
    const double now = Engine::Time::timeAsDouble();
    const double dt = DeltaTime();
    CountFrame(now);
    // A step that is not a positive length never moves the step clock: catch-up mode
    // would loop for ever.
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        if (!refusedStepLogged_)
            Engine::Debug::LogError("GameLogicLooper: step length " + std::to_string(dt) +
                                    " s is not a positive number; no logic step is taken");
        refusedStepLogged_ = true;
        return;
    }
    refusedStepLogged_ = false;

    if (SpeedMode) {
        while (now >= _lastUpdateTime + dt) {
            _lastUpdateTime += dt;
            if (!Enable)
                return;
            Step();
        }
        return;
    }

    if (!EnableSplitFrame) {
        if (now < _lastUpdateTime + dt)
            return;
        _lastUpdateTime += dt;
        if (!Enable)
            return;
        Step();
        return;
    }

    if (now >= _lastUpdateTime + dt) {
        _lastUpdateTime += dt;
        _hasCallPreUpdate = false;
        _hasCallUpdate = false;
        _hasCallLateUpdate = false;
        ++FrameCount;
    }
    if (!Enable)
        return;
    if (!_hasCallPreUpdate && _lastUpdateTime <= now) {
        _hasCallPreUpdate = true;
        PreUpdateQueue.Invoke();
    }
    if (!_hasCallUpdate && now >= _lastUpdateTime + dt / 3.0) {
        _hasCallUpdate = true;
        LogicUpdate();
    }
    if (!_hasCallLateUpdate && now >= _lastUpdateTime + 2.0 * dt / 3.0) {
        _hasCallLateUpdate = true;
        AfterUpdateQueue.Invoke();
    }
}

void GameLogicLooper::ForceUpdate() {
    _lastUpdateTime = Engine::Time::timeAsDouble();
    Step();
}

} // namespace Velmo::Core
