/*
 * Queues the binders that expose the game's C++ classes to Lua. RegisterScriptBindings first
 * registers the layout asset type under its name, then hands one binder function after another to
 * LuaBinderCustom. It passes function pointers only; the binding itself happens when the script
 * host runs them on a state. The order of the calls is what a change here must preserve.
 */
#include "match/lua/ScriptBindings.h"

#include "ai/lua/AIBindings.h"
#include "ai/lua/AIPlayersBindings.h"
#include "core/Lua/LuaBinderCustom.h"
#include "match/camera/lua/CameraBinding.h"
#include "match/lua/ChallengeBinding.h"
#include "match/lua/GameShotUtilsBinding.h"
#include "match/lua/MatchBinding.h"
#include "match/lua/PhyLogHelperBinding.h"
#include "match/lua/TrajectoryManagerBinding.h"
#include "match/map/MapConfigure.h"
#include "match/map/lua/MapBinding.h"
#include "match/scene/lua/SceneBinding.h"
#include "physics/lua/PhysicsBinding.h"
#include "physics/lua/PhysicsStaticParamsBinding.h"
#include "physics/lua/TableDataControllerBinding.h"
#include "platform/engine/DataAssets.h"
#include "playback/lua/PlaybackBinding.h"
#include "resources/lua/ResourcesBinding.h"
#include "resources/lua/SoundAndEffectsBinding.h"
#include "rules/lua/RuleBindings.h"
#include "rules/lua/RuleSetBindings.h"
#include "simulation/lua/MatchSimulatorsBinding.h"
#include "simulation/lua/PhysicsPredictionBinding.h"

namespace Voru::Game {

void RegisterScriptBindings() {
    // The game's data-asset types, for the asset loads that read them (GetMapConfigure).
    Engine::DataAssets::Register<MapConfigure>("MapConfigure");
    // A class is bound after the classes its members and bases name.
    LuaBinderCustom::AddBinder(Voru::Core::Physics::PhysicsStaticParamsBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::Physics::PhysicsBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::Physics::TableDataControllerBinding::Bind);
    // Some libraries name their entry point Register instead of Bind; AddBinder takes both alike.
    LuaBinderCustom::AddBinder(Voru::Core::Rule::RuleBindings::Register);
    LuaBinderCustom::AddBinder(Voru::Core::Rule::RuleSetBindings::Register);
    LuaBinderCustom::AddBinder(PhysicsPrediction::PhysicsPredictionBinding::Bind);
    LuaBinderCustom::AddBinder(PhysicsPrediction::MatchSimulatorsBinding::Bind);
    LuaBinderCustom::AddBinder(BallVoru::Mechanics::PlaybackBinding::Bind);
    LuaBinderCustom::AddBinder(Voru::Core::AI::AIBindings::Register);
    LuaBinderCustom::AddBinder(Voru::Core::AI::AIPlayersBindings::Register);
    LuaBinderCustom::AddBinder(CameraBinding::Bind);
    LuaBinderCustom::AddBinder(MapBinding::Bind);
    LuaBinderCustom::AddBinder(SceneBinding::Bind);
    // Its methods take PredictionResult and BallListener arguments, so it stays below the
    // prediction and physics binders.
    LuaBinderCustom::AddBinder(TrajectoryManagerBinding::Bind);
    LuaBinderCustom::AddBinder(MatchBinding::Bind);
    LuaBinderCustom::AddBinder(ChallengeBinding::Bind);
    // LogShotData takes a list of BallListener pointers, which keeps this one below the physics
    // binder too.
    LuaBinderCustom::AddBinder(PhyLogHelperBinding::Bind);
    LuaBinderCustom::AddBinder(GameShotUtilsBinding::Bind);
    LuaBinderCustom::AddBinder(SoundAndEffectsBinding::Bind);
    // A new binder goes below those whose classes it names and above those that name its own,
    // which need not be the end of the list.
    LuaBinderCustom::AddBinder(ResourcesBinding::Bind);
}

} // namespace Voru::Game
