#pragma once

#include "core/Fsm/StateBase.h"

class GameLauncher;

// A launcher state that does nothing.
class GameStateLoading : public Velmo::Fsm::StateBase<GameLauncher> {
public:
    void Enter(const Velmo::Fsm::StateParams&) override {}
    void Update() override {}
    void End() override {}
};
