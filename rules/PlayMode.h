/*
 * Match modes; PlayModeController::isOnLine treats both OnLine and AiOnline as online.
 */
#pragma once

#include <cstdint>

namespace Voru::Core::Rule {

enum class PlayMode : int32_t {
    PlayerAI = 0,
    OnLine = 1,
    Replay = 2,
    TwoAiBattle = 3,
    AiOnline = 4,
    Custom = 5,
};

} // namespace Voru::Core::Rule
