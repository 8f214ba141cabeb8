/*
 * Links scripts, scene and physics around one shot. Queries find the match through GameManager and
 * the current mode's game on each call, so they follow a change of mode, and most fall back to a
 * neutral value when there is no match. Suggestions are addressed by index: IsClickBall or
 * GetMaxScoreAutoAimIndex yields one, and GetAutoAimResultPivotToIndex turns it into a cue pivot.
 * An index holds only as long as the result list is unchanged. Cue and placement actions go the
 * other way, out through the static handlers.
 */
#include "match/shot/GameShotUtils.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "ai/AIBase.h"
#include "ai/MaxAISolve.h"
#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/PublicFunction.h"
#include "match/TrajectoryManager.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LayerMask.h"
#include "platform/math/Angles.h"
#include "playback/Ball.h"
#include "playback/LayerHelper.h"
#include "rules/BaseGameLogic.h"
#include "simulation/IPredictionPlayback.h"
#include "simulation/IPredictionSceneRoot.h"
#include "simulation/PhysicsPredictionBase.h"

using Voru::Core::Physics::AreaEnum;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhysicsStaticParams;

namespace {

// Factor for positions and rotations given to scripts: a coordinate of 0.25 goes out as 25000.
constexpr float Scale = 100000.0f;

// The hook's results, else the current match's auto-aim player's.
GameShotUtils::Solutions* Results() {
    // The hook's pointer is returned as it is, even when null, so callers check the result either
    // way.
    if (GameShotUtils::AutoAimResults) {
        return GameShotUtils::AutoAimResults();
    }
    GameManager* root = GameManager::Instance();
    if (root == nullptr) {
        return nullptr;
    }
    // The AI battle's game is used only while it is the current mode's game; in other cases the
    // root's ordinary game is taken.
    BaseVoruGameManager* game = PhysicsPrediction::IPredictionSceneRoot::CurrentModeGame() == root->gameAiBattle.get()
                                    ? root->gameAiBattle.get()
                                    : root->game.get();
    return game != nullptr && game->AutoAimAI ? game->AutoAimAI->GetAutoAimResult() : nullptr;
}

BallListener* CueBall() {
    GameManager* root = GameManager::Instance();
    return root != nullptr && !root->balls.empty() ? root->balls[0] : nullptr;
}

// The balls on the table of the current mode's match (empty without one).
std::span<BallListener* const> BallsOnTable() {
    auto* game = PhysicsPrediction::IPredictionSceneRoot::CurrentModeGame();
    auto* playback = game != nullptr ? game->GetPhysicsManager() : nullptr;
    return playback != nullptr ? playback->GetNotInHoleBallsList() : std::span<BallListener* const>{};
}

// Null without a current game; callers test for it before any placement work.
const Voru::Core::Physics::TableDataController* Table() {
    auto* game = PhysicsPrediction::IPredictionSceneRoot::CurrentModeGame();
    return game != nullptr ? game->GetTableDataController() : nullptr;
}

// Testing first matters because calling an empty std::function throws std::bad_function_call. The
// arguments are taken by value, so they stay unchanged whatever the handler does to its source.
template <class... Args, class F>
void Forward(const F& handler, Args... args) {
    if (handler) {
        const F copy = handler; // a handler may replace itself
        copy(args...);
    }
}

} // namespace

// Works in two stages: find the ball nearest to the tap on the XZ plane, then the best suggestion
// aimed at that ball. The suggestions are logged before the tap is tested, so the log is written
// even when the result is -1.
int GameShotUtils::IsClickBall(bool showAutoAim, float3 mouseWorldPosition) {
    if (!showAutoAim) {
        return -1;
    }
    Solutions* results = Results();
    std::string text = "Solution: ";
    if (results != nullptr) {
        for (const auto& r : *results) {
            text += "\nballID = " + std::to_string(r.targetBall != nullptr ? r.targetBall->ID : -1) +
                    ", score = " + std::to_string(r.score);
        }
    }
    Engine::Debug::Log(text);

    mouseWordPositionXZ = {mouseWorldPosition.x, mouseWorldPosition.z};
    const auto balls = BallsOnTable();
    const BallListener* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Starts at 1, so the first entry of the list is never a tap target.
    for (size_t i = 1; i < balls.size(); ++i) {
        const BallListener* b = balls[i];
        if (b == nullptr) {
            continue;
        }
        // This static is overwritten for each ball, so after the loop it holds the last ball
        // looked at, not the nearest.
        clickBallPositionXZ = {b->PhysicsPosition.x, b->PhysicsPosition.z};
        const float d = Engine::length(clickBallPositionXZ - mouseWordPositionXZ);
        if (d < best) {
            best = d;
            nearest = b;
        }
    }
    // The limit itself is outside: with a radius of 0.5 and a ratio of 2, a tap 0.9 away counts
    // and one 1.0 away does not.
    if (nearest == nullptr || !(best < PhysicsStaticParams::BallRadius * PhysicsStaticParams::ClickBallRadiusRatio) ||
        results == nullptr || results->empty()) {
        return -1;
    }
    int index = -1;
    // Example: with suggestions (A, 4), (B, 9), (A, 6) a tap on A returns 2, since B's higher
    // score is not considered. The index refers to the whole list, not to A's entries.
    float bestScore = -1.0f;
    for (size_t i = 0; i < results->size(); ++i) {
        const auto& r = (*results)[i];
        if (r.targetBall == nearest && r.score > bestScore) {
            bestScore = r.score;
            index = static_cast<int>(i);
        }
    }
    return index;
}

int GameShotUtils::AutoAimResultCount() {
    const Solutions* results = Results();
    return results != nullptr ? static_cast<int>(results->size()) : 0;
}

Engine::float3 GameShotUtils::GetAutoAimResultPivotToIndex(int index) {
    const Solutions* results = Results();
    // A -1 from either index function ends in this throw, so callers must test for it first.
    if (results == nullptr || index < 0 || index >= static_cast<int>(results->size())) {
        throw std::out_of_range("GetAutoAimResultPivotToIndex: no auto-aim result " + std::to_string(index));
    }
    return (*results)[static_cast<size_t>(index)].cuePivot;
}

int GameShotUtils::GetMaxScoreAutoAimIndex() {
    const Solutions* results = Results();
    if (results == nullptr) {
        return -1;
    }
    int index = -1;
    float best = -10000.0f;
    for (size_t i = 0; i < results->size(); ++i) {
        // The strict comparison keeps the earliest of equal scores: 3, 7, 7 gives index 1.
        if ((*results)[i].score > best) {
            best = (*results)[i].score;
            index = static_cast<int>(i);
        }
    }
    return index;
}

Engine::float3 GameShotUtils::GetBallPosition() {
    const BallListener* cue = CueBall();
    return cue != nullptr ? cue->PhysicsPosition * Scale : float3{};
}

Engine::float4 GameShotUtils::GetBallRotation() {
    GameManager* root = GameManager::Instance();
    // The rotation comes from the ball's view, not from its physics body as in GetBallPosition.
    // Without a view all four parts are zero, which differs from an unrotated ball, whose w is
    // 100000.
    if (root == nullptr || root->ballViews.empty() || root->ballViews[0] == nullptr) {
        return {};
    }
    const Engine::quaternion q = root->ballViews[0]->transform().localRotation();
    return {q.x * Scale, q.y * Scale, q.z * Scale, q.w * Scale};
}

Engine::float3 GameShotUtils::MovingCueBall(float3 origin) {
    const float3 point{origin.x, 0.0f, origin.z};
    auto* game = PhysicsPrediction::IPredictionSceneRoot::CurrentModeGame();
    const auto* table = Table();
    const auto* logic = game != nullptr ? game->GetGameLogic() : nullptr;
    // Clamping needs the table's areas and the rules' state; if either is missing, only the height
    // is dropped.
    if (table == nullptr || logic == nullptr) {
        return point;
    }
    const AreaEnum area = logic->GameState.tableIsOpened ? AreaEnum::FirstMoveArea : AreaEnum::PermittedArea;
    return MathHelper::ClampCircleInSpace(*table, point, area, BallsOnTable());
}

Engine::float3 GameShotUtils::CanPutBall(float3 ballPos) {
    if (MathHelper::CheckPlaceCanPutABall(ballPos, BallsOnTable(), 0)) {
        float3 world = PublicFunction::GetBallWorldPosByPhysicsPos(ballPos);
        world.y = 0.0f;
        return world;
    }
    const BallListener* cue = CueBall();
    return cue != nullptr ? cue->PhysicsPosition : float3{};
}

Engine::float3 GameShotUtils::ReactivateBallInCube() {
    const auto* table = Table();
    if (table == nullptr) {
        return {};
    }
    // Both are filled in by the call below; position is used only if found was set.
    bool found = false;
    float3 position;
    MathHelper::ReactivateBallInCube(*table, PhysicsStaticParams::BallRadius, AreaEnum::PermittedArea, found, position,
                                     PublicFunction::GetRootPosition(), BallsOnTable(), 0);
    return found ? position : float3{};
}

void GameShotUtils::TryCalculateShot(float cuePivotLocalRotationY, float cueVerticalLocalRotationX,
                                     float2 cueDisplacementPos, bool isShow) {
    // SetPredict throws when there is no simulator, and scripts may ask for a guide line at such a
    // time. Catching here turns that into a log entry.
    try {
        if (isShow) {
            // The pivot angle becomes a direction: 0 degrees gives (1, 0) and 90 degrees gives (0,
            // 1), up to rounding. The vertical angle is passed on in degrees, without this
            // conversion.
            const float theta = cuePivotLocalRotationY * Engine::Deg2Rad;
            const float power =
                PhysicsStaticParams::GuideLinePowerRatio * static_cast<float>(PhysicsStaticParams::BaseForceValue);
            // The displacement is scaled by MaxRotatePower, so 0.5 asks for half of it. Deviation
            // is 0, so none is added to the aim.
            SetPredict(power, cueDisplacementPos.x * PhysicsStaticParams::MaxRotatePower,
                       cueDisplacementPos.y * PhysicsStaticParams::MaxRotatePower, cueVerticalLocalRotationX,
                       std::cos(theta), std::sin(theta), 0.0f, true,
                       Voru::Core::Physics::Physics::Instance().randSeedAfterShot);
        } else if (GameManager* root = GameManager::Instance(); root != nullptr && root->trajectoryManager) {
            root->trajectoryManager->HideTrajectory();
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[Crash] TryCalculateShot ") + e.what());
    }
}

void GameShotUtils::SetPredict(float I, float x, float z, float phi, float cue_x, float cue_y, float deviation,
                               bool fromServer, std::int64_t randSeed) {
    GameManager* root = GameManager::Instance();
    BaseVoruGameManager* game = nullptr;
    if (root != nullptr) {
        game = PhysicsPrediction::IPredictionSceneRoot::CurrentModeGame() == root->gameAiBattle.get()
                   ? root->gameAiBattle.get()
                   : root->game.get();
    }
    auto* sim = game != nullptr ? game->GetPhysicsPredictionTrajectory() : nullptr;
    // A missing root or game also leaves sim null, so this one test covers all the cases. A direct
    // caller has to handle the exception; TryCalculateShot already does.
    if (root == nullptr || sim == nullptr) {
        throw std::runtime_error("no guide-line simulator in this match");
    }
    // This only starts the coroutine; the prediction may still be running when the function
    // returns.
    root->StartCoroutine(sim->Predict(I, x, z, phi, {cue_x, cue_y}, deviation, fromServer, randSeed));
}

void GameShotUtils::SelectBallPosition(float3 p) {
    Forward(lFuncOnSelectBallPosition, p * Scale);
}

void GameShotUtils::SetBallPosition(float3 p) {
    Forward(lFuncOnSetBallPosition, p * Scale);
}

void GameShotUtils::MoveBallPosition(float3 p) {
    Forward(lFuncOnMoveBallPosition, p * Scale);
}

void GameShotUtils::SyncCueBallBeforeShot(float3 p, float4 q) {
    // Each part of the quaternion is scaled like the position, so the receiver must divide by the
    // same factor before using it as a rotation.
    Forward(lFuncOnSyncCueBallBeforeShot, p * Scale, float4{q.x * Scale, q.y * Scale, q.z * Scale, q.w * Scale});
}

void GameShotUtils::WaitAndStartShot() {
    Forward(lFuncOnWaitAndStartShot);
}

void GameShotUtils::CueControl(float cuePivotLocalRotationY, float cueVerticalLocalRotationX, float2 /*xy*/,
                               float cueSliderLocalPositionZ) {
    // The displacement is dropped, and the angles and slider offset go out unscaled, unlike
    // positions.
    Forward(lFuncOnCueControl, cuePivotLocalRotationY, cueVerticalLocalRotationX, cueSliderLocalPositionZ);
}

void GameShotUtils::ForceCueControl(float cuePivotLocalRotationY, float cueVerticalLocalRotationX, float2 /*xy*/,
                                    float cueSliderLocalPositionZ) {
    // Same values as CueControl, sent to a separate handler so that scripts can tell a forced
    // change apart.
    Forward(lFuncOnForceCueControl, cuePivotLocalRotationY, cueVerticalLocalRotationX, cueSliderLocalPositionZ);
}

int GameShotUtils::NameToLayer(std::string_view layer) {
    LayerHelper::NameSceneLayers();
    // Layer 4 gives 1 << 4 = 16. For -1 the unsigned cast sets all bits and the mask leaves 31,
    // which keeps the shift in range, as shifting by 32 or more is undefined.
    const auto number = static_cast<unsigned>(Engine::LayerMask::NameToLayer(layer));
    return static_cast<int>(1u << (number & 31u));
}
