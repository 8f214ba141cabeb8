#pragma once

#include "core/Fsm/StateBase.h"

class GameLauncher;

// The developer server selector's state: opens the selector; on leaving, the log
// uploads take the configured dataset name.
class GameStateSelectServer : public Velmo::Fsm::StateBase<GameLauncher> {
public:
    void Enter(const Velmo::Fsm::StateParams& parameters) override;
    void Update() override {}
    void End() override;
};
