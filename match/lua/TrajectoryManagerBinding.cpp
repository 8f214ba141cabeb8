/*
 * Exposes the guide-line drawer to Lua as a component class. Its methods are bound through lambdas
 * that forward to the drawer, its single-value state as plain fields, and its three per-ball lists
 * as writable lists guarded by a length check. A script can therefore start a run, feed it ball
 * events frame by frame, adjust the counters in between and have the lines drawn or hidden.
 * SameLength is the one rule added on the way; everything else is passed on as given.
 */
#include "match/lua/TrajectoryManagerBinding.h"

#include <string>
#include <vector>

#include "match/GameManager.h"
#include "match/TrajectoryManager.h"
#include "physics/record/PredictionResult.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"

namespace {

using T = TrajectoryManager;

// A per-ball list may change its entries, never its length: the drawer indexes its
// other per-ball arrays by the same ids.
template <std::vector<int> T::*List>
void SameLength(T& t, const std::vector<int>& edited) {
    // List is a template argument, so each of the three lists gets its own check against its own
    // current length. With 16 entries in place, a list of 15 or 17 throws and one of 16 passes;
    // while the list is still empty, only an empty one passes. The entry values themselves are not
    // looked at.
    if (edited.size() != (t.*List).size()) {
        throw Lua::LuaException("TrajectoryManager: a per-ball list keeps its " + std::to_string((t.*List).size()) +
                                " entries (one per ball), not " + std::to_string(edited.size()));
    }
}

} // namespace

void TrajectoryManagerBinding::Bind(Lua::LuaState& state) {
    using BallListener = Voru::Core::Physics::BallListener;
    // The list accessors return references, so reads and writes reach the drawer's own vectors.
    // Collision, ink and update calls take the ball object itself, while AddHitCount,
    // SetTrajectoryPositions and SetTrajectoryLerpPosition take a ball id, so the two kinds of
    // argument are not interchangeable. GetDrawLengthByInk is the one method that hands a result
    // back to the script.
    Lua::LuaClass<T>(state, "TrajectoryManager")
        .Base<Engine::Component>()
        .Method("ShowPrediction",
                [](T& t, const Voru::Core::Prediction::PredictionResult& prediction) { t.ShowPrediction(prediction); })
        .Field("firstHitBall", &T::firstHitBall)
        .Field("firstHitBallID", &T::firstHitBallID)
        .Field("activeBallV", &T::activeBallV)
        .List<int>(
            "hitCount", [](T& t) -> std::vector<int>& { return t.hitCount; }, Lua::LuaClass<T>::ListMode::ReadWrite,
            SameLength<&T::hitCount>)
        .List<int>(
            "showFrames", [](T& t) -> std::vector<int>& { return t.showFrames; }, Lua::LuaClass<T>::ListMode::ReadWrite,
            SameLength<&T::showFrames>)
        .List<int>(
            "inkShowFrames", [](T& t) -> std::vector<int>& { return t.inkShowFrames; },
            Lua::LuaClass<T>::ListMode::ReadWrite, SameLength<&T::inkShowFrames>)
        .Method("Init", [](T& t) { t.Init(); })
        .Method("ResetBeforePredic", [](T& t) { t.ResetBeforePredic(); })
        .Method("AddHitCount",
                [](T& t, int ballId, BallEventType type, int targetId) { t.AddHitCount(ballId, type, targetId); })
        .Method("SetTrajectoryPositions", [](T& t, int ballId, Engine::float3 pos,
                                             bool needNewList) { t.SetTrajectoryPositions(ballId, pos, needNewList); })
        .Method("SetTrajectoryLerpPosition",
                [](T& t, int ballId, float lerp) { t.SetTrajectoryLerpPosition(ballId, lerp); })
        .Method("HideTrajectory", [](T& t) { t.HideTrajectory(); })
        .Method("RefreshTrajectory", [](T& t) { t.RefreshTrajectory(); })
        .Method("GetDrawLengthByInk", [](T& t, float ink) { return t.GetDrawLengthByInk(ink); })
        .Method("CollideConsumeInk", [](T& t, BallListener& active, BallListener& passive, float theta,
                                        int frameCount) { t.CollideConsumeInk(active, passive, theta, frameCount); })
        .Method("ConsumeInk", [](T& t, BallListener& ball, float value, int frameCount,
                                 bool isDistance) { t.ConsumeInk(ball, value, frameCount, isDistance); })
        .Method("OnCollideBall", [](T& t, BallListener& active, BallListener& passive,
                                    int frameIndex) { t.OnCollideBall(active, passive, frameIndex); })
        .Method("OnCollideBoundary",
                [](T& t, BallListener& ball, int frameIndex) { t.OnCollideBoundary(ball, frameIndex); })
        .Method("OnCollideCorner",
                [](T& t, BallListener& ball, int frameIndex) { t.OnCollideCorner(ball, frameIndex); })
        .Method("OnCollideInBoundary",
                [](T& t, BallListener& ball, int frameIndex) { t.OnCollideInBoundary(ball, frameIndex); })
        .Method("OnBallInHole", [](T& t, BallListener& ball, int frameIndex) { t.OnBallInHole(ball, frameIndex); })
        .Method("OnUpdateBall", [](T& t, BallListener& ball, int frameIndex) { t.OnUpdateBall(ball, frameIndex); });
}
