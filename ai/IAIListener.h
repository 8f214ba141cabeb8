#pragma once

#include <cstdint>

#include "platform/engine/Coroutine.h"

namespace Voru::Core::AI {

// Where the opponent starts its resumable tasks and hands its shot over. The match
// flow implements it (the game-wide task runner, the scripts' shot callback, the
// test match's shot start); tests implement it over the task host.
class IAIListener {
public:
    virtual ~IAIListener() = default;

    // Starts the task (advanced by the engine every frame); returns its handle.
    virtual Engine::Coroutine StartTask(Engine::Routine routine) = 0;
    virtual void StopTask(Engine::Coroutine handle) = 0;
    // The opponent's shot is published and may be fired (outside the test match).
    virtual void OnAIShot() = 0;
    // Fire this shot now (test match only). x and z are the cue-tip offset in ball
    // radii; (pivotx, pivotz) the two-dimensional cue direction.
    virtual void TwoAiBattleCalcResult(float I, float x, float z, float phi, float pivotx, float pivotz,
                                       float deviation, std::int64_t randSeed) = 0;
};

} // namespace Voru::Core::AI
