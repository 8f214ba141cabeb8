/*
 * Defaults the constructor and destructor here, where the record types deleted by the unique_ptr
 * lists are complete.
 */
#include "physics/record/IPhysicsPrediction.h"

#include "physics/record/BallInfo.h"
#include "physics/record/PredictionResultPerT.h"

namespace Voru::Core::Prediction {

IPhysicsPrediction::IPhysicsPrediction() = default;
IPhysicsPrediction::~IPhysicsPrediction() = default;

} // namespace Voru::Core::Prediction
