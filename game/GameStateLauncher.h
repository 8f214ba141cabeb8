#pragma once

#include "core/Fsm/StateBase.h"

class GameLauncher;

// The first launcher state: goes on to the install at once.
class GameStateLauncher : public Velmo::Fsm::StateBase<GameLauncher> {
public:
    void Enter(const Velmo::Fsm::StateParams& parameters) override;
    void Update() override {}
    void End() override {}
};
