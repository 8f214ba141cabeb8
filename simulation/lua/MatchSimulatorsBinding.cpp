/*
 * Registers the match, guide-line and opponent simulators as Lua classes on top of the shared
 * simulator base. Each method goes through a small lambda that forwards its arguments unchanged,
 * and the guide line also exposes its switches and callbacks as fields. The base class has to be
 * bound before Bind runs, since all three name it as their base.
 */
#include "simulation/lua/MatchSimulatorsBinding.h"

#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

namespace PhysicsPrediction {

void MatchSimulatorsBinding::Bind(Lua::LuaState& state) {
    using M = PhysicsPredictionManager;
    // Only the calls this simulator adds or overrides are listed; the rest, such as Predict, comes
    // from the base binding.
    Lua::LuaClass<M>(state, "PhysicsPrediction.PhysicsPredictionManager")
        .Base<PhysicsPredictionBase>()
        .Method("Init", [](M& s) { s.Init(); })
        .Method("RemoveBall", [](M& s, int id) { s.RemoveBall(id); })
        .Method("RemoveBallByIndex", [](M& s, int i) { s.RemoveBallByIndex(i); });

    using T = PhysicsPredictionTrajectory;
    // The two switches are read by the hooks at each check, so a script's change counts from the
    // next check on. Either callback may stay unset.
    Lua::LuaClass<T>(state, "PhysicsPrediction.PhysicsPredictionTrajectory")
        .Base<PhysicsPredictionBase>()
        .Method("Init", [](T& s) { s.Init(); })
        .Method("RemoveBall", [](T& s, int id) { s.RemoveBall(id); })
        .Field("NeedCheckBallInPocket", &T::NeedCheckBallInPocket)
        .Field("NeedSetBallInPocket", &T::NeedSetBallInPocket)
        .Field("lFuncBallInPocket", &T::lFuncBallInPocket)
        .Field("lFunPredictComplete", &T::lFunPredictComplete);

    using A = PhysicsPredictionAI;
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    // EvaluateAI is registered twice under one name: the first form takes 11 arguments, the second
    // puts turnId and pos in front for 13. The base binds only the longer form.
    Lua::LuaClass<A>(state, "PhysicsPrediction.PhysicsPredictionAI")
        .Base<PhysicsPredictionBase>()
        .Method("Init", [](A& s) { s.Init(); })
        .Method("CopyBallDataFromShotData", [](A& s) { s.CopyBallDataFromShotData(); })
        .Method("EvaluateAI",
                [](A& s, float I, float x, float z, float phi, float2 cue, float deviation, int& mine, int& other,
                   bool fromServer, std::int64_t randSeed, bool needCurChoosePocketMode) {
                    // mine and other are references, so a script receives them after the returned
                    // value, in that order.
                    return s.EvaluateAI(I, x, z, phi, cue, deviation, mine, other, fromServer, randSeed,
                                        needCurChoosePocketMode);
                })
        .Method("EvaluateAI",
                [](A& s, int turnId, float3 pos, float I, float x, float z, float phi, float2 cue, float deviation,
                   int& mine, int& other, bool fromServer, std::int64_t randSeed, bool needCurChoosePocketMode) {
                    return s.EvaluateAI(turnId, pos, I, x, z, phi, cue, deviation, mine, other, fromServer, randSeed,
                                        needCurChoosePocketMode);
                })
        .Method("EvaluateWhiteBallBounce",
                [](A& s, int turnId, float3 pos, bool isLeftOrRight, float crossLine, float& result, float I, float x,
                   float z, float phi, float2 cue, float deviation, bool fromServer, std::int64_t randSeed) {
                    // The returned value tells whether the line was crossed; result, the
                    // coordinate found there, follows it.
                    return s.EvaluateWhiteBallBounce(turnId, pos, isLeftOrRight, crossLine, result, I, x, z, phi, cue,
                                                     deviation, fromServer, randSeed);
                })
        .Method("EvaluateTwoBall",
                [](A& s, int turnId, float3 pos, int ballId, float I, float x, float z, float phi, float2 cue,
                   float deviation, bool fromServer, std::int64_t randSeed) {
                    // No reference parameters here, so the script gets the returned value alone.
                    return s.EvaluateTwoBall(turnId, pos, ballId, I, x, z, phi, cue, deviation, fromServer, randSeed);
                })
        .Method("GetTargetBalls", [](A& s, int playerId) { return s.GetTargetBalls(playerId); })
        .Method("RemoveBall", [](A& s, int id) { s.RemoveBall(id); })
        .Method("RemoveBallByIndex", [](A& s, int i) { s.RemoveBallByIndex(i); });
}

} // namespace PhysicsPrediction
