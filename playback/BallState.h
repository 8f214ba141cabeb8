#pragma once

namespace BallVoru::Mechanics {

// What the match manager tells a ball view (Ball::OnState).
enum class BallState : int {
    Non = 0,
    SetState = 1,
    StartMove = 2,
    Move = 3,
    HitBall = 4,
    HitBoard = 5,
    EnterInPocket = 6,
    MoveInPocket = 7,
    ExitFromPocket = 8,
    EndMove = 9,
};

} // namespace BallVoru::Mechanics
