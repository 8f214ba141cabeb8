#pragma once

#include <memory>
#include <vector>

namespace Voru::Core::Prediction {

class BallInfo;
class PredictionResultPerT;

// What a recorded shot needs of the simulator that owns it: the ball count that sizes
// every frame, the spare frames and ball records it refills instead of allocating, and
// the slice of the simulator's event list that belongs to the frame being recorded.
// The simulators derive from it and share these members with their own stepping code,
// so they are plain members rather than accessors.
class IPhysicsPrediction {
public:
    virtual ~IPhysicsPrediction();

    int MaxBallCount = 16;
    std::vector<std::unique_ptr<PredictionResultPerT>> list_predictionResultPerT;
    std::vector<std::unique_ptr<BallInfo>> list_ballInfo;
    int predictionEventIndex = 0;     // first event of the frame being recorded
    int predictionEventCountPerT = 0; // number of its events

protected:
    IPhysicsPrediction();
    IPhysicsPrediction(const IPhysicsPrediction&) = delete;
    IPhysicsPrediction& operator=(const IPhysicsPrediction&) = delete;
};

} // namespace Voru::Core::Prediction
