#pragma once

// The opponent's listener in every match: its search tasks run on the framework's task
// host, its published shot reaches the scripts ("GameLogicManager.AIShot"), and in the
// two-computer test match its shot is logged by the test match and fired on the scene
// root's playback component at once.

#include "ai/IAIListener.h"

class AIListener : public Voru::Core::AI::IAIListener {
public:
    Engine::Coroutine StartTask(Engine::Routine routine) override;
    void StopTask(Engine::Coroutine handle) override;
    // Calls "GameLogicManager.AIShot" when the script host is up and has it.
    void OnAIShot() override;
    // Test match only (nothing in another play mode): the test match's shot record, then
    // the shot on the playback component.
    void TwoAiBattleCalcResult(float I, float x, float z, float phi, float pivotx, float pivotz, float deviation,
                               std::int64_t randSeed) override;
};
