#pragma once

// The circular turn timer of the table screen: the ring of the player who has the turn
// (slider1 the local player's, slider2 the opponent's) empties as the time runs out and
// turns from white to red.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"

class CircularTimeController : public Engine::Component {
public:
    CircularTimeController() = default;
    CircularTimeController(const CircularTimeController&) = default;

    Engine::Ref<Engine::Image> slider1;
    Engine::Ref<Engine::Image> slider2;

    // Whether the local (main) player has the turn; installed by the game rules' layer.
    // None: the opponent's ring.
    static inline std::function<bool()> MainPlayerHasTurn;

    // time01: the fraction of the turn time used.
    void OnUpdateTime(float time01);
};
