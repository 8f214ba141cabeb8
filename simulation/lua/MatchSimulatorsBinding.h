#pragma once

// Script binding of the three simulators of a match, each beside the shot simulator
// base ("PhysicsPrediction.PhysicsPredictionBase", bound first):
//   "PhysicsPrediction.PhysicsPredictionManager"    Init, RemoveBall, RemoveBallByIndex
//   "PhysicsPrediction.PhysicsPredictionTrajectory" Init, RemoveBall and the fields
//       NeedCheckBallInPocket, NeedSetBallInPocket, lFuncBallInPocket, lFunPredictComplete
//   "PhysicsPrediction.PhysicsPredictionAI"         Init, CopyBallDataFromShotData, both
//       EvaluateAI forms, EvaluateWhiteBallBounce, EvaluateTwoBall, GetTargetBalls,
//       RemoveBall, RemoveBallByIndex
// Reference parameters come back after the result, as on the base.

namespace Lua {
class LuaState;
}

namespace PhysicsPrediction {

struct MatchSimulatorsBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace PhysicsPrediction
