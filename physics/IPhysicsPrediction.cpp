/*
 * Defines the interface's defaulted constructor and destructor in a file that includes BallInfo.h
 * and PredictionResultPerT.h.
 */
#include "physics/IPhysicsPrediction.h"

#include "physics/BallInfo.h"
#include "physics/PredictionResultPerT.h"

namespace Voru::Core::Prediction {

IPhysicsPrediction::IPhysicsPrediction() = default;
IPhysicsPrediction::~IPhysicsPrediction() = default;

} // namespace Voru::Core::Prediction
