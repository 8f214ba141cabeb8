#pragma once

#include "physics/record/BallEventType.h"

namespace Voru::Core::Rule {

// One contact of a ball in the current shot: Id is the other ball's id for
// BallHitBall and the cushion index for BallHitCushion.
struct BallStateEvent {
    BallStateEvent() = default;
    BallStateEvent(BallEventType type, int id) : Type(type), Id(id) {}

    BallEventType Type = BallEventType::BallHitBall;
    int Id = 0;

    bool operator==(const BallStateEvent&) const = default;
};

} // namespace Voru::Core::Rule
