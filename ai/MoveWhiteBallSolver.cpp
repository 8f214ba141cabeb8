/*
 * Searches for a cue-ball spot in stages, each entered only when the one before found none. Solve
 * shuffles the pocket ids, waits, and runs MoveWhiteBall, which awaits PocketPass for the corners
 * and then for the sides. findedWhiteBallMovePos is the signal between the stages:
 * OnFinishedFindWhiteBall raises it together with storing the position, and the loops above stop
 * on it. In assistant mode that method is not reached, so the flag stays false.
 */
#include "ai/MoveWhiteBallSolver.h"

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/BallRuleHelper.h"
#include "rules/EightBallGameState.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Engine::float3;
using Physics::AreaEnum;
using Physics::MathHelper;
using Rule::BallRuleHelper;
using P = Physics::PhysicsStaticParams;

namespace {

constexpr float Pi = 3.1415927f;

Physics::Physics& Phy() {
    return Physics::Physics::Instance();
}

} // namespace

// Reads the owner's pocket list once, so that list must be filled before the solver is created;
// later changes to it are not seen here.
MoveWhiteBallSolver::MoveWhiteBallSolver(AIBase& owner) : AiLogicSolverBase(owner) {
    for (const Physics::PocketListener* p : owner.targetPocketListners) {
        randHoleIDIndex.push_back(p->id);
    }
}

void MoveWhiteBallSolver::ReSetRandomHoleID() {
    const int n = static_cast<int>(randHoleIDIndex.size());
    for (int i = 0; i < n; ++i) {
        // Relies on the integer draw leaving out its upper bound, since n is one past the last
        // index. With no pockets the loop does not run and nothing is drawn.
        const int j = Phy().getRand(0, n);
        if (j != i) {
            std::swap(randHoleIDIndex[static_cast<size_t>(i)], randHoleIDIndex[static_cast<size_t>(j)]);
        }
    }
}

Engine::Routine MoveWhiteBallSolver::Solve() {
    if (data._currentTableManager == nullptr || data._tableData == nullptr) {
        co_return;
    }
    const Rule::EightBallGameState& state = data.TableState();
    // Both conditions are checked before the wait, so a turn without ball in hand costs no delay
    // and leaves the pocket order alone.
    if (!state.cueBallInHand || state.tableIsOpened) {
        co_return;
    }
    ReSetRandomHoleID();
    co_await Engine::WaitForSeconds{AIBase::WaitForSyncTime};
    co_await MoveWhiteBall();
    data.FackPerformanceTimes = 0;
}

Engine::Routine MoveWhiteBallSolver::PocketPass(bool corners) {
    const std::vector<Physics::BallListener*> balls = CandidateBalls();
    const auto& pockets = data._tableData->PocketListeners;
    // A copy: a shuffle at a later turn must not change the order of this pass.
    const std::vector<int> order = randHoleIDIndex;
    for (int id : order) {
        const bool kind = corners ? BallRuleHelper::isCornerPocket(id) : BallRuleHelper::isSidePocket(id);
        // The id also serves as the index into PocketListeners, so one outside the list is skipped
        // before it is used.
        if (!kind || id < 0 || static_cast<size_t>(id) >= pockets.size()) {
            continue;
        }
        for (Physics::BallListener* ball : balls) {
            co_await FindWhiteBallPos(ball, pockets[static_cast<size_t>(id)]);
            if (findedWhiteBallMovePos) {
                co_return;
            }
        }
    }
}

Engine::Routine MoveWhiteBallSolver::MoveWhiteBall() {
    if (data.targetList.empty()) {
        co_return;
    }
    // Cleared first, because a value left from an earlier turn would end the first pass after one
    // pair.
    findedWhiteBallMovePos = false;
    co_await PocketPass(true);
    if (findedWhiteBallMovePos) {
        co_return;
    }
    co_await PocketPass(false);
    if (findedWhiteBallMovePos) {
        co_return;
    }
    // The called pocket by index into the open pockets, so it is always one of them.
    if (!randHoleIDIndex.empty()) {
        const int index = Phy().getRand(0, static_cast<int>(randHoleIDIndex.size()));
        data.SelectHoleId = randHoleIDIndex[static_cast<size_t>(index)];
    }

    const std::vector<Physics::BallListener*> balls = CandidateBalls();
    const auto& live = data.LiveBalls();
    const AreaEnum area = data.TableState().tableIsOpened ? AreaEnum::FirstMoveArea : AreaEnum::PermittedArea;
    // The present spot is kept only if it is allowed and the line to every candidate is clear; one
    // blocked line sends the search on to the ring. Keeping it leaves the flag false and the
    // position untouched.
    if (MathHelper::CircleInSpace(*data._tableData, data.WhiteBallPos, area)) {
        bool blocked = false;
        for (const Physics::BallListener* ball : balls) {
            if (data.FindAnyBallInRect(data.WhiteBallPos, ball->PhysicsPosition, ball->ID, live)) {
                blocked = true;
                break;
            }
        }
        if (!blocked) {
            co_return;
        }
    }

    // The small random gap keeps the cue ball from touching the ball it is placed beside.
    const float d = 2.0f * P::BallRadius + Phy().getRand(0.05f, 0.15f);
    for (const Physics::BallListener* ball : balls) {
        // 72 steps of 5 degrees make one full turn, starting from the positive z side; step 18 is
        // 90 degrees.
        for (int step = 0; step < 72; ++step) {
            const float a = static_cast<float>(step * 5) * Pi / 180.0f;
            const float3 p = ball->PhysicsPosition + MathHelper::Instance().RotateV3WithY(float3{0.0f, 0.0f, d}, a);
            if (data.CheckWhiteBallOutOutWalls(p) || !data.CheckPlaceCanPutABall(p)) {
                continue;
            }
            if (!data.isAutoAim) {
                OnFinishedFindWhiteBall(p);
                co_return;
            }
            co_await PauseFrame();
        }
    }

    bool can = false;
    float3 spot;
    // The last resort, reached when no ring spot was accepted. The call reports through can and
    // spot, and spot is used only when can is true.
    MathHelper::ReactivateBallInCube(*data._tableData, P::BallRadius, area, can, spot, float3{}, live, 0);
    if (can && !data.isAutoAim) {
        OnFinishedFindWhiteBall(spot);
    }
}

Engine::Routine MoveWhiteBallSolver::FindWhiteBallPos(Physics::BallListener* ball,
                                                      const Physics::PocketListener& pocket) {
    const float3 b = ball->PhysicsPosition;
    const Engine::float2 m = (pocket.P2 + pocket.P4) / 2.0f;
    if (data.FindAnyBallInRect2(b, float3{m.x, b.y, m.y}, ball->ID, data.LiveBalls())) {
        co_return;
    }
    float3 v{b.x - m.x, 0.0f, b.z - m.y};
    const Engine::float2 edge = pocket.P4 - pocket.P2;
    // The sign tells on which side of the mouth line the ball lies. With P2 (0, 0) and P4 (10, 0),
    // a ball at (5, 20) gives 200 and keeps v, while one at (5, -20) gives -200 and reverses it.
    const float s = edge.x * (b.z - pocket.P2.y) - edge.y * (b.x - pocket.P2.x);
    if (s < 0.0f) {
        v = -v;
    }
    // A ball exactly on the middle of the mouth gives no direction to place the cue ball along.
    if (v.x == 0.0f && v.z == 0.0f) {
        co_return;
    }
    // Puts the cue ball on the extended line from pocket to ball, so the pot is straight. For a
    // mouth at (0, 0) and a ball at (30, 40), the direction is (0.6, 0.8).
    const float3 p = b + Engine::normalizesafe(v) * (2.0f * P::BallRadius + Phy().getRand(0.05f, 0.15f));
    if (data.CheckWhiteBallOutOutWalls(p) || !data.CheckPlaceCanPutABall(p)) {
        co_return;
    }
    // The pocket is called only after the spot has passed both tests, so a rejected pair leaves
    // the earlier choice in place.
    data.SelectHoleId = pocket.id;
    if (data.isAutoAim) {
        co_return;
    }
    OnFinishedFindWhiteBall(p);
    co_await PauseFrame();
}

void MoveWhiteBallSolver::OnFinishedFindWhiteBall(float3 v) {
    // Both stored positions come from the same truncated value, so they cannot differ by the
    // digits cut off.
    const float3 t = MathHelper::FloatTruncation(v, P::PhysicsVersion);
    findedWhiteBallMovePos = true;
    data.ForgetEvaluations();
    data.WhiteBallPos = t;
    // The same position scaled by 100000: 1.25 becomes 125000.
    data.LuaWhiteBallPos = t * 100000.0f;
    // In the test match the table is changed here: ball 0 returns to play at height 0 and the
    // in-hand state ends. Otherwise only the shared flag is raised, and the ball itself is not
    // moved here.
    if (IsTestMatch()) {
        Rule::EightBallGameState& state = data.TableState();
        state.cueBallInHand = false;
        state.cueBallInPocket = false;
        Physics::BallListener& cue = *data._currentTableManager->ballsListener[0];
        cue.ballIsOut = false;
        cue.IsInHoleing = false;
        cue.PhysicsPosition = float3{t.x, 0.0f, t.z};
    } else {
        AIBase::aiHasCueBallNewPos = true;
    }
}

} // namespace Voru::Core::AI
