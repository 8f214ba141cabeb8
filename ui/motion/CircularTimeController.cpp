/*
 * Tints and empties one of two rings from the used fraction of the turn time.
 */
#include "ui/motion/CircularTimeController.h"

#include <algorithm>

void CircularTimeController::OnUpdateTime(float time01) {
    // The 0.1 lead makes the ring faintly visible at time 0 and fully red from 0.9 on.
    const float t = std::clamp(time01 + 0.1f, 0.0f, 1.0f);
    const bool mine = MainPlayerHasTurn && MainPlayerHasTurn();
    Engine::Image* ring = (mine ? slider1 : slider2).Get();
    if (!ring)
        return;
    ring->SetColor({1.0f, 1.0f - t, 1.0f - t, t});
    ring->SetFillAmount(1.0f - time01);
}
