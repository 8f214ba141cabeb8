/*
 * Describes the computer player to the script engine: its parameter and shot records, the static
 * helpers and the player object itself. Plain data is bound through member pointers, while
 * properties have just a getter, which keeps things such as the target and pocket lists from being
 * assigned by a script. Lambdas also stand in where a C++ method wants a reference but a script
 * may pass nothing, so the null case is settled here and not in the method. The strings are the
 * names scripts use; renaming a C++ member leaves them as they are, and changing a string breaks
 * scripts at run time, not at compile time.
 */
#include "ai/lua/AIBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "ai/AIBase.h"
#include "ai/AIParamHelper.h"
#include "ai/GameDebugUtils.h"
#include "ai/MaxAISolve.h"
#include "physics/BallListener.h"
#include "physics/table/PocketListener.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"

namespace Voru::Core::AI {

namespace {

using Lua::LuaClass;
using Physics::BallListener;

// Adds the eleven fields that the parameter and skill models have in common. The names are looked
// up in whichever class T is, so this works whether or not the two share a base, and a model that
// lacks one of them fails to compile. The description is extended in place, which lets the caller
// go on adding fields of its own.
template <class T>
void ParamFields(LuaClass<T>& c) {
    c.Field("id", &T::id)
        .Field("aiType", &T::aiType)
        .Field("punch", &T::punch)
        .Field("powerAccuracy", &T::powerAccuracy)
        .Field("spinAccuracy", &T::spinAccuracy)
        .Field("spinPreference", &T::spinPreference)
        .Field("avoidFoul", &T::avoidFoul)
        .Field("deviation", &T::deviation)
        .Field("cueFlip", &T::cueFlip)
        .Field("ballFlip", &T::ballFlip)
        .Field("evaluate", &T::evaluate);
}

// Registers the plain data types. Each gets a default constructor, so a script can create one,
// fill it in and pass it to a helper or the player.
void RegisterRecords(Lua::LuaState& state) {
    // A named object, not a chained temporary as further down, because ParamFields takes a
    // non-const reference and a temporary cannot bind to it.
    LuaClass<AIParamModel> param(state, "Voru.Core.AI.AIParamModel");
    param.Constructor<>();
    ParamFields(param);

    using S = AISkillModel;
    LuaClass<S> skill(state, "Voru.Core.AI.AISkillModel");
    skill.Constructor<>();
    ParamFields(skill);
    // These come on top of the shared fields and exist just for the skill model. A field added to
    // AISkillModel stays invisible to scripts until it is listed here; one added to both models
    // belongs in ParamFields.
    skill.Field("power", &S::power)
        .Field("spin", &S::spin)
        .Field("line", &S::line)
        .Field("accuracy", &S::accuracy)
        .Field("basicScore", &S::basicScore)
        .Field("eightBall", &S::eightBall)
        .Field("bankShot", &S::bankShot)
        .Field("kickShot", &S::kickShot)
        .Field("comboShot", &S::comboShot)
        .Field("caromShot", &S::caromShot)
        .Field("kissShot", &S::kissShot)
        .Field("cornerPocket", &S::cornerPocket)
        .Field("sidePocket", &S::sidePocket)
        .Field("rating", &S::rating)
        .Field("trophy", &S::trophy)
        .Field("battleId", &S::battleId)
        .Field("stage", &S::stage)
        .Field("roomId", &S::roomId);

    using R = AIRealSkillParam;
    // The strings repeat the member names letter for letter. Scripts find a field by this text, so
    // a respelling has to be made in the scripts at the same time.
    LuaClass<R>(state, "Voru.Core.AI.AIRealSkillParam")
        .Constructor<>()
        .Field("MaxPower", &R::MaxPower)
        .Field("MaxSpin", &R::MaxSpin)
        .Field("MaxTrajectoryInk", &R::MaxTrajectoryInk)
        .Field("MaxDevitaionAngle", &R::MaxDevitaionAngle)
        .Field("DeviationCycleTime", &R::DeviationCycleTime);

    LuaClass<AIAbilityModel>(state, "Voru.Core.AI.AIAbilityModel")
        .Constructor<>()
        .Field("id", &AIAbilityModel::id)
        .Field("param_idx", &AIAbilityModel::param_idx)
        .Field("desc", &AIAbilityModel::desc);

    using M = MaxAISolve;
    // The target ball is read-only: a script may not point the record at a ball the
    // table does not own.
    LuaClass<M>(state, "Voru.Core.AI.MaxAISolve")
        .Constructor<>()
        .Field("score", &M::score)
        .Field("power", &M::power)
        .Field("holeId", &M::holeId)
        .Field("cuePivot", &M::cuePivot)
        .Property("targetBall", [](M& m) { return m.targetBall; })
        .Field("v", &M::v)
        .Field("w", &M::w)
        .Field("cueDisplacement", &M::cueDisplacement)
        .Method("Clear", &M::Clear)
        .Method("Copy", &M::Copy)
        .Method("CopyTo",
                [](M& m, M* target) {
                    // CopyTo wants a reference, and dereferencing a null pointer is undefined, so
                    // a null target makes the call do nothing. Equals below follows the same rule
                    // and answers false for null.
                    if (target != nullptr) {
                        m.CopyTo(*target);
                    }
                })
        .Method("Equals", [](M& m, M* other) { return other != nullptr && m.Equals(*other); });
}

// Registers helpers that need no object. AIParams and AIAbiltys go through getters that run at
// each read and return by value, so a script sees the present content but cannot replace the C++
// variable; the two static fields are bound by address instead.
void RegisterHelpers(Lua::LuaState& state) {
    using H = AIParamHelper;
    LuaClass<H>(state, "Voru.Core.AI.AIParamHelper")
        .StaticProperty("AIParams", [] { return H::AIParams; })
        .StaticProperty("AIAbiltys", [] { return H::AIAbiltys; })
        .StaticField("AIParamsFromNetwork", &H::AIParamsFromNetwork)
        .StaticField("CurrentAIModeLevel", &H::CurrentAIModeLevel)
        .StaticMethod("InitConfig", &H::InitConfig)
        .StaticMethod("GetAIParamModels", &H::GetAIParamModels)
        .StaticMethod("GetAIAbilityModels", &H::GetAIAbilityModels)
        .StaticMethod("GetParamModelByAbilityModel",
                      [](AIAbilityModel* model) -> std::optional<AIParamModel> {
                          // Null in gives an empty optional out. Returning a default AIParamModel
                          // instead would look to the script like a real set of parameters.
                          if (model == nullptr) {
                              return std::nullopt;
                          }
                          return H::GetParamModelByAbilityModel(*model);
                      })
        .StaticMethod("GetParamModelByMatchIndex", &H::GetParamModelByMatchIndex)
        .StaticMethod("GetAIMatchArray", &H::GetAIMatchArray)
        .StaticMethod("SetParamModelByNetwork", &H::SetParamModelByNetwork);

    using G = Logger::GameDebugUtils;
    LuaClass<G>(state, "Voru.Core.Logger.GameDebugUtils")
        .StaticMethod("AppendLog",
                      [](const std::string& tag, const std::vector<std::string>& strs) {
                          // The pieces are joined without a separator and logged as a single
                          // entry: "a", "b", "c" reach AppendLog as one string "abc". Spaces have
                          // to come from the script, and an empty list still sends one empty
                          // string.
                          std::string line;
                          for (const auto& s : strs) {
                              line += s;
                          }
                          G::AppendLog(tag, {line});
                      })
        .StaticMethod("ClearContent", [](const std::string& tag) { G::ClearContent(tag); })
        .StaticMethod("WriteToFile", [](const std::string& tag) { G::WriteToFile(tag); });
}

// Registers the player in three statements on one description: skill fields, turn state,
// operations. No constructor is given, unlike for the records, so a script works on a player it is
// handed. Binding a virtual method by member pointer still calls the override of the actual
// player, not the base version.
void RegisterPlayer(Lua::LuaState& state) {
    using A = AIBase;
    // Getters differ in what they hand out. The target and pocket lists are returned by value, so
    // adding or removing entries in the result does not touch the solvers' lists, though the
    // entries still point at the real balls and pockets. MaxAISolve returns the address of the
    // live record, and a write through it changes the score that solvers compare against.
    // aiRealSkillParam gives a plain pointer whose object stays owned by the player, so it must
    // not be used after the player is gone.
    LuaClass<A> c(state, "Voru.Core.AI.AIBase");
    // Skill fields.
    c.Field("AI_Punch", &A::AI_Punch)
        .Field("AI_PowerAccuracy", &A::AI_PowerAccuracy)
        .Field("AI_SpinAccuracy", &A::AI_SpinAccuracy)
        .Field("AI_SpinPreference", &A::AI_SpinPreference)
        .Field("AI_Deviation", &A::AI_Deviation)
        .Field("AI_CueFlip", &A::AI_CueFlip)
        .Field("AI_BallFlip", &A::AI_BallFlip)
        .Field("AI_Evaluate", &A::AI_Evaluate)
        .Field("AI_MaxPower", &A::AI_MaxPower)
        .Field("AI_MinPower", &A::AI_MinPower)
        .Field("AI_MaxSpin", &A::AI_MaxSpin)
        .Field("AI_TrajetoryInk", &A::AI_TrajetoryInk)
        .Field("AI_MaxDeviationAngle", &A::AI_MaxDeviationAngle)
        .Field("AI_DeviationCycleTime", &A::AI_DeviationCycleTime)
        .Field("AI_Elo", &A::AI_Elo)
        .Field("My_MaxPower", &A::My_MaxPower)
        .Field("My_MaxSpin", &A::My_MaxSpin)
        .Field("My_TrajetoryInk", &A::My_TrajetoryInk)
        .Field("My_MaxDeviationAngle", &A::My_MaxDeviationAngle)
        .Field("My_DeviationCycleTime", &A::My_DeviationCycleTime)
        .Field("ComboShotProbability", &A::ComboShotProbability)
        .Field("KickShotProbability", &A::KickShotProbability)
        .Field("BankShotProbability", &A::BankShotProbability)
        .Field("ComboScoreProbability", &A::ComboScoreProbability)
        .Field("KickScoreProbability", &A::KickScoreProbability)
        .Field("BankScoreProbability", &A::BankScoreProbability)
        .Field("KissScoreProbability", &A::KissScoreProbability)
        .Field("CaromScoreProbability", &A::CaromScoreProbability)
        .Field("SpecialShotPenaltyScore", &A::SpecialShotPenaltyScore)
        .Field("SpinList", &A::SpinList)
        .Field("missionTotalCount", &A::missionTotalCount)
        .Field("missionRemainCount", &A::missionRemainCount)
        .Field("missionShotTypes", &A::missionShotTypes)
        .Field("missionPocketIds", &A::missionPocketIds)
        .Field("aiLevel", &A::aiLevel)
        .Field("AbilityParam", &A::AbilityParam)
        .Property("aiRealSkillParam", [](A& a) { return a.aiRealSkillParam.get(); });
    // Turn state. The target and pocket lists are the solvers' (refreshed every turn):
    // read-only to scripts.
    c.Property("TargetList", [](A& a) { return a.targetList; })
        .Property("targetList", [](A& a) { return a.targetList; })
        .Property("TargetPocketListners", [](A& a) { return a.targetPocketListners; })
        .Property("targetPocketListners", [](A& a) { return a.targetPocketListners; })
        .Field("maxAISolve", &A::maxAISolve)
        .Property("MaxAISolve", [](A& a) { return &a.maxAISolve; })
        .Field("isAutoAim", &A::isAutoAim)
        .Field("PlayerId", &A::PlayerId)
        .Field("Caluculating", &A::Caluculating)
        .Field("HasCalculateAI", &A::HasCalculateAI)
        .Field("ReadyForShot", &A::ReadyForShot)
        .Field("PerformanceOver", &A::PerformanceOver)
        .Field("IsAITurn", &A::IsAITurn)
        .Field("startAIShotTime", &A::startAIShotTime)
        .Field("SelectHoleId", &A::SelectHoleId)
        .Field("FackPerformanceTimes", &A::FackPerformanceTimes)
        .Field("WhiteBallPos", &A::WhiteBallPos)
        .Field("OldWhiteBallPos", &A::OldWhiteBallPos)
        .Field("LuaWhiteBallPos", &A::LuaWhiteBallPos)
        .Field("IsFirstAI", &A::IsFirstAI)
        .Field("IsMissionRound", &A::IsMissionRound)
        .Field("TotalTargetBallCount", &A::TotalTargetBallCount)
        .Field("EnemyLeftBallCount", &A::EnemyLeftBallCount)
        .Field("BallPivotX", &A::BallPivotX)
        .Field("BallPivotZ", &A::BallPivotZ)
        .Field("I", &A::I)
        .Field("x", &A::x)
        .Field("z", &A::z)
        .Field("phi", &A::phi)
        .Field("Cuex", &A::Cuex)
        .Field("Cuey", &A::Cuey)
        .Field("cueBallX", &A::cueBallX)
        .Field("cueBallZ", &A::cueBallZ)
        .Field("holeId", &A::holeId)
        .Field("luaI", &A::luaI)
        .Field("luaX", &A::luaX)
        .Field("luaZ", &A::luaZ)
        .Field("luaPhi", &A::luaPhi)
        .Field("luaCuex", &A::luaCuex)
        .Field("luaCuey", &A::luaCuey)
        .Field("luaCueBallX", &A::luaCueBallX)
        .Field("luaCueBallZ", &A::luaCueBallZ)
        .Field("luaDeviation", &A::luaDeviation)
        .Field("luaDeviationAngle", &A::luaDeviationAngle)
        .Field("luaTempPowerRand", &A::luaTempPowerRand)
        .Field("luaDirDeviation", &A::luaDirDeviation)
        .Field("luaHoleId", &A::luaHoleId)
        .Property("luaTargetBall", [](A& a) { return a.luaTargetBall; })
        .Field("luaShotTypes", &A::luaShotTypes)
        .Property("AngleList", [](A& a) { return a.AngleList; })
        .Property("Dv", [](A& a) { return a.Dv; })
        .Property("TableVertexes", [](A& a) { return a.TableVertexes; })
        .StaticField("EnableLog", &A::EnableLog)
        .StaticField("EnableScoreLog", &A::EnableScoreLog)
        .StaticField("autoAimHasCueBallNewPos", &A::autoAimHasCueBallNewPos)
        .StaticField("aiHasCueBallNewPos", &A::aiHasCueBallNewPos)
        .StaticField("TestEvaluateCount", &A::TestEvaluateCount);
    // Operations.
    c.Method("Init", [](A& a, bool autoAim, AIParamModel* param) { a.Init(autoAim, param ? *param : AIParamModel{}); })
        .Method("SetAiOnlineAttribute", &A::SetAiOnlineAttribute)
        .Method("SetMyAttribute", &A::SetMyAttribute)
        .Method("SetAIBattleAttribute",
                [](A& a, AISkillModel* data) {
                    // With no model the player keeps the attributes it has. Init, a few entries
                    // above, treats null differently: it goes ahead with a default-constructed
                    // AIParamModel.
                    if (data != nullptr) {
                        a.SetAIBattleAttribute(*data);
                    }
                })
        .Method("SetSpecialShotPropobility", &A::SetSpecialShotPropobility)
        .Method("SetSpecialScoreProbabilty", &A::SetSpecialScoreProbabilty)
        .Method("SpinInit", &A::SpinInit)
        .Method("GetDisplacement", &A::GetDisplacement)
        .Method("CalculateAI", &A::CalculateAI)
        .Method("CalculateAutoAim", &A::CalculateAutoAim)
        .Method("StartAIShot", &A::StartAIShot)
        .Method("Update", &A::Update)
        .Method("OnDisable", &A::OnDisable)
        .Method("GetAutoAimResult",
                [](A& a) -> std::optional<std::vector<MaxAISolve>> {
                    const std::vector<MaxAISolve>* list = a.GetAutoAimResult();
                    // A null list becomes an empty optional, which keeps "no result" apart from a
                    // result list that has no entries.
                    if (list == nullptr) {
                        return std::nullopt;
                    }
                    // Copies the whole list, so what the script holds stays valid after
                    // ClearAutoAimResult or a later search, and edits to it do not reach the
                    // player. The copy is made at each call, so a script that polls should keep
                    // the result and not ask again for each entry.
                    return *list;
                })
        .Method("ClearAutoAimResult", &A::ClearAutoAimResult)
        .Method("RefreshTargetList", &A::RefreshTargetList)
        .Method("ChangeBallPivot", &A::ChangeBallPivot)
        .Method("CalculateCuePivot", &A::CalculateCuePivot)
        .Method("GetBallWorldPosByPhysicsPos", &A::GetBallWorldPosByPhysicsPos)
        .Method("CheckOutOfWalls", &A::CheckOutOfWalls)
        .Method("CheckPlaceCanPutABall", &A::CheckPlaceCanPutABall)
        .Method("CheckWhiteBallOutOutWalls", &A::CheckWhiteBallOutOutWalls)
        .Method("FindAnyNotTargetBallInRect", &A::FindAnyNotTargetBallInRect)
        .StaticMethod("CrossV2", &A::CrossV2)
        .Method("preScoreCalculate", &A::preScoreCalculate)
        .Method("UpdateSolve",
                [](A& a, float score, float power, Engine::float2 tip, float phi, Engine::float3 pivot, int hole,
                   BallListener* ball) { return a.UpdateSolve(score, power, tip, phi, pivot, hole, ball); })
        .Method("AddMaxAISolve", &A::AddMaxAISolve)
        .Method("MissionPokect", &A::MissionPokect)
        .Method("MissionType", &A::MissionType)
        .Method("SaveShotTypeForChalk", &A::SaveShotTypeForChalk);
}

} // namespace

// Runs the three steps against one Lua state. The records go first because the others mention
// them: the helpers return AIParamModel, and the player takes AISkillModel and hands out
// MaxAISolve. A new record type belongs in the first step, ahead of its users.
void AIBindings::Register(Lua::LuaState& state) {
    RegisterRecords(state);
    RegisterHelpers(state);
    RegisterPlayer(state);
}

} // namespace Voru::Core::AI
