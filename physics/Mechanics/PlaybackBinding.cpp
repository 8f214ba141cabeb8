/*
 * Registers the playback manager and the ball view as script classes, so that scripts can start
 * shots, control playback and load ball layouts. Plain members are bound directly, while lambdas
 * stand in where a call needs a check, a setter or an error translation. Exceptions from reading a
 * layout pass through one helper that turns them into script errors. The quoted names are what
 * scripts look up, so renaming one breaks its callers even though the C++ still compiles.
 */
#include "physics/Mechanics/PlaybackBinding.h"

#include <stdexcept>

#include "physics/Mechanics/Ball.h"
#include "physics/Mechanics/PhysicsManager.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaTable.h"

namespace BallVoru::Mechanics {

namespace {

// Runs f at once and rethrows its logic errors, with their text, as LuaException. invalid_argument
// derives from logic_error, so its handler has to stay first to be reachable. Other exceptions,
// such as runtime_error, pass through unchanged.
template <class F>
void AsScriptError(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        throw Lua::LuaException(e.what());
    } catch (const std::logic_error& e) {
        throw Lua::LuaException(e.what());
    }
}

} // namespace

void PlaybackBinding::Bind(Lua::LuaState& state) {
    using P = PhysicsManager;
    // Names are case-sensitive: inMove is the bound field, while InMove is a property that calls
    // the method.
    Lua::LuaClass<P>(state, "BallVoru.Mechanics.PhysicsManager")
        .StaticField("ballMaxAngularVelocity", &P::ballMaxAngularVelocity)
        .StaticField("currentFrameIsManualSimulate", &P::currentFrameIsManualSimulate)
        .Field("luaInMove", &P::luaInMove)
        .Field("inMove", &P::inMove)
        .Field("playBack", &P::playBack)
        .Field("playBackInterval", &P::playBackInterval)
        .Field("trailAlpha", &P::trailAlpha)
        .Field("AllIsSleeping", &P::AllIsSleeping)
        .Field("IsSyncingWhiteBall", &P::IsSyncingWhiteBall)
        .Property("InMove", [](P& p) { return p.InMove(); })
        .Property("ballMass", [](P& p) { return p.ballMass(); })
        .Method("StartPhyShotFromLua", &P::StartPhyShotFromLua)
        .Method("StartPhyPredictFromLua", &P::StartPhyPredictFromLua)
        .Method("StartPhyBallAnimation", &P::StartPhyBallAnimation)
        .Method("StartPlaybackPhyBallAnimation", &P::StartPlaybackPhyBallAnimation)
        .Method("ResetParamsBeforeShowPrediction", &P::ResetParamsBeforeShowPrediction)
        .Method("StopMove", &P::StopMove)
        .Method("SetBallStopMoveFromNetwork", &P::SetBallStopMoveFromNetwork)
        .Method("WaitAndStopMoveFromNetwork", &P::WaitAndStopMoveFromNetwork)
        .Method("SyncBallsInfo",
                [](P& p, const Lua::LuaTable& ballsInfo, bool beforeAiCal) {
                    AsScriptError([&] { p.SyncBallsInfo(ballsInfo, beforeAiCal); });
                })
        .Method("SyncBallsInfoForPredict", [](P& p, const Lua::LuaTable& ballsInfo) {
            AsScriptError([&] { p.SyncBallsInfoForPredict(ballsInfo); });
        });

    // Writes to inPocket and pocketId go through the setters, not straight into a member.
    Lua::LuaClass<Ball>(state, "BallVoru.Mechanics.Ball")
        .Field("id", &Ball::id)
        .Field("ballNumber", &Ball::ballNumber)
        .Field("HasCurrentFrameMoved", &Ball::HasCurrentFrameMoved)
        .Field("IsPlayingPocketPhy", &Ball::IsPlayingPocketPhy)
        .Property(
            "inPocket", [](Ball& b) { return b.inPocket(); }, [](Ball& b, bool v) { b.SetInPocket(v); })
        .Property(
            "pocketId", [](Ball& b) { return b.pocketId(); }, [](Ball& b, int v) { b.SetPocketId(v); })
        .Method("OnState", [](Ball& b, int s) {
            // Checked before the cast, so -1 or a number past EndMove raises a script error and
            // never reaches OnState. The message spells out the upper limit and must follow the
            // enum if states are added.
            if (s < 0 || s > static_cast<int>(BallState::EndMove))
                throw Lua::LuaException("Ball.OnState: state " + std::to_string(s) + " is not 0 to 9");
            b.OnState(static_cast<BallState>(s));
        });
}

} // namespace BallVoru::Mechanics
