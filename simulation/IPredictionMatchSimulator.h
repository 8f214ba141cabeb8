#pragma once

namespace PhysicsPrediction {

class PhysicsPredictionBase;

// What the opponent's evaluation simulator reads of the match manager besides
// IPredictionMatchManager: the match simulator, whose balls and rule state every
// evaluation starts from. The match managers implement it beside that interface.
class IPredictionMatchSimulator {
public:
    virtual ~IPredictionMatchSimulator() = default;

    // Null while the match is being set up.
    virtual PhysicsPredictionBase* GetPhysicsPredictionManager() = 0;
};

} // namespace PhysicsPrediction
