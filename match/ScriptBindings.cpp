/*
 * Hands the binding functions of the physics, rules, simulation, playback and AI modules to the
 * Lua binder. The sequence carries the dependencies: constants and physics come first, then table
 * data and rules, then prediction, simulators and playback, and the AI last. Nothing here checks
 * that order, so a new binding has to be placed by hand after the ones whose classes it names.
 */
#include "match/ScriptBindings.h"

#include "ai/lua/AIBindings.h"
#include "ai/lua/AIPlayersBindings.h"
#include "core/Lua/LuaBinderCustom.h"
#include "physics/PhysicsBinding.h"
#include "physics/PhysicsStaticParamsBinding.h"
#include "physics/table/TableDataControllerBinding.h"
#include "playback/PlaybackBinding.h"
#include "rules/RuleBindings.h"
#include "rules/RuleSetBindings.h"
#include "simulation/MatchSimulatorsBinding.h"
#include "simulation/PhysicsPredictionBinding.h"

namespace Voru::Game {

void RegisterScriptBindings() {
    // A class is bound after the classes its members and bases name.
    LuaBinderCustom::AddBinder(Voru::Core::Physics::PhysicsStaticParamsBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::Physics::PhysicsBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::Physics::TableDataControllerBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::Rule::RuleBindings::Register);
    LuaBinderCustom::AddBinder(Voru::Core::Rule::RuleSetBindings::Register);
    LuaBinderCustom::AddBinder(PhysicsPrediction::PhysicsPredictionBinding::Bind);
    LuaBinderCustom::AddBinder(PhysicsPrediction::MatchSimulatorsBinding::Bind);
    LuaBinderCustom::AddBinder(BallVoru::Mechanics::PlaybackBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::AI::AIBindings::Register);
    LuaBinderCustom::AddBinder(Voru::Core::AI::AIPlayersBindings::Register);
}

} // namespace Voru::Game
