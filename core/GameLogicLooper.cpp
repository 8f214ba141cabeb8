#include "core/GameLogicLooper.h"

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

void GameLogicLooper::CountFrame(float now) {
    ++_countFrames;
    if (now - _lastCountTime >= 1.0f) {
        Fps1 = static_cast<float>(_countFrames) / (now - _lastCountTime);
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
    const float now = Engine::Time::time();
    const float dt = DeltaTime();
    CountFrame(now);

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
    if (!_hasCallUpdate && now >= _lastUpdateTime + dt / 3.0f) {
        _hasCallUpdate = true;
        LogicUpdate();
    }
    if (!_hasCallLateUpdate && now >= _lastUpdateTime + 2.0f * dt / 3.0f) {
        _hasCallLateUpdate = true;
        AfterUpdateQueue.Invoke();
    }
}

void GameLogicLooper::ForceUpdate() {
    _lastUpdateTime = Engine::Time::time();
    Step();
}

} // namespace Velmo::Core
