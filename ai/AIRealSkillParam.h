#pragma once

#include <cstdint>

namespace Voru::Core::AI {

// The real limits interpolated from a test-match skill record
// (AIBase::SetAIBattleAttribute); the caller hands them to SetAiOnlineAttribute.
struct AIRealSkillParam {
    std::int32_t MaxPower = 0; // cue force units
    float MaxSpin = 0.0f;
    float MaxTrajectoryInk = 0.0f;
    float MaxDevitaionAngle = 0.0f;  // degrees
    float DeviationCycleTime = 0.0f; // seconds
};

} // namespace Voru::Core::AI
