#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "match/guideline/BallColor.h"
#include "physics/BallListener.h"
#include "physics/record/BallEventType.h"
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "simulation/IPredictionTrajectoryDrawer.h"

namespace Voru::Core::Prediction {
class PredictionResult;
}
namespace Engine {
class GameObject;
class MeshRenderer;
class Transform;
} // namespace Engine
class Trajectory;
class TrajectoryObjVoru;
namespace Voru::Core::Rule {
class PlayerController;
class PlayerGameData;
} // namespace Voru::Core::Rule

// Extra contacts a chalk item grants one ball in one guide-line run (one use per flag).
enum class ExtraHitType : int32_t {
    None = 0,
    Ball = 1,
    Boundary = 2,
};

constexpr ExtraHitType operator|(ExtraHitType a, ExtraHitType b) {
    return static_cast<ExtraHitType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ExtraHitType operator&(ExtraHitType a, ExtraHitType b) {
    return static_cast<ExtraHitType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ExtraHitType operator~(ExtraHitType a) {
    return static_cast<ExtraHitType>(~static_cast<int32_t>(a));
}

// The aiming guide line's per-run state. The guide-line simulator calls it before a
// run, after every movement step and contact of a simulated ball, and once when the
// run is complete: each ball carries an ink budget (a length) that travel and
// collisions spend, and a contact limit; a ball out of either stops in the simulation,
// so the drawn path ends there. ShowPrediction turns the finished record into the
// polylines and ghost-ball points that the drawing shows.
//
// Ball-indexed arrays are sized by Init; a ball id is the index. Points are in world
// space (physics positions through this component's transform; identity when the
// component is not on a scene object). The scene has one drawer: it registers itself
// as the guide-line simulator's drawer when it wakes and withdraws when it goes.
//
// Drawing (on a scene object only): Init makes a parent per ball for its line pieces
// (TrajectoryObjVoru) and one for the ghost balls; late in the frame a pending result
// is drawn (RefreshTrajectory) and the pieces' textures scroll by the balls' speeds.
// Templates left unset are made here: a line piece and a sphere ghost.
class TrajectoryManager : public Engine::Component, public PhysicsPrediction::IPredictionTrajectoryDrawer {
public:
    using BallListener = Voru::Core::Physics::BallListener;
    using PredictionResult = Voru::Core::Prediction::PredictionResult;
    using float3 = Engine::float3;

    // Templates: the ghost ball (a mesh renderer), the cue ball's and the object balls' line pieces.
    Engine::GameObject* ballCheckerPrefab = nullptr;
    Engine::GameObject* CueBallTrajectoryPre = nullptr;
    Engine::GameObject* OtherTrajectoryPre = nullptr;

    // Texture scroll factors of the drawn lines.
    float trajectorySpeedCueBall = -0.47432435f;
    float trajectorySpeedOther = 0.04743243f;
    float trajectoryWidth = 0.0f;

    // First ball the cue ball touched in the last run; -1 when none.
    bool firstHitBall = false;
    int firstHitBallID = -1;

    BallColor ballColors = BallColor::Defaults();
    std::unique_ptr<TrajectoryObjVoru> trajectoryVoru;
    // Ghost balls: idle ones (moved far away) and the ones showing.
    std::vector<Engine::MeshRenderer*> ballCheckerVoru;
    std::vector<Engine::MeshRenderer*> ballCheckersShown;
    std::vector<Engine::Transform*> trajectoryParent;
    Engine::Transform* ballCheckerParent = nullptr;

    // Per ball: polylines of world-space points.
    std::vector<std::vector<std::vector<float3>>> trajectoryPositions;
    // Ghost-ball points of the last run.
    std::vector<float3> ballCheckerPositions;
    // Contacts a ball may make before it stops colliding.
    std::vector<float> maxHitCount;
    std::vector<ExtraHitType> extraHit;
    float showCountPercentage = 0.0f; // only written to the debug log
    std::vector<int> hitCount;
    std::vector<int> showFrames;    // -1 unset; kept for the scripts
    std::vector<int> inkShowFrames; // step at which the ball ran out of ink, -1 when it did not
    float InkCollideConsume = 0.0f; // ink scale of one collision
    // Fraction of the last movement step that the remaining ink still covered.
    std::vector<float> inkLerp;
    float trajectoryThetaMin = 0.0f; // radians
    float trajectoryThetaMax = 0.0f; // radians
    float trajectoryCollideDeclineA = 0.0f;
    float trajectoryCollideDeclineB = 0.0f;
    float ballCheckerAddY = 0.0f;
    // Balls whose line texture scrolls.
    std::vector<int> showTrajectoryBallIds;
    // Carries the count just made by AddHitCount to the contact-limit checks.
    int tempInt = 0;
    // Per ball id, per line piece: scroll offset and the ball speed at the start of the piece.
    std::map<int, std::vector<float>> trajectoryOffsets;
    std::map<int, std::vector<float>> trajectorySpeeds;
    // Scan state of ShowPrediction; findException: the first ball hit is a wrong target.
    bool hitPerT = false;
    bool hitSomething = false;
    bool findException = false;
    float3 hitPosV3;
    bool needRefreshTrajectory = false;
    // The cue ball has had its first contact in this run.
    bool cueBallHitSomeThing = false;
    // Velocity of the moving ball just before the current ball contact (written by the simulator).
    float3 activeBallV;
    float activeBallCost = 0.0f;
    float passiveBallCost = 0.0f;

    // Whose chalk items count: the current player of this controller; null: the match
    // manager's live players (none outside a match: no chalk). Observed.
    const Voru::Core::Rule::PlayerController* playerController = nullptr;
    // Whether a ball is a wrong first target for the shooter (the match manager's
    // test); unset: never.
    std::function<bool(int ballId)> FindException;

    TrajectoryManager();
    ~TrajectoryManager() override;

    // Sizes the per-ball state for the scene's balls (16 without a scene root) and
    // takes the guide-line constants; on a scene object also the colours, the line
    // widths from the cue ball's scale and the drawing objects (made anew on a second
    // Init). Runs before the first guide-line run.
    void Init();
    void Init(int ballCount);

    // Draws the last result: line pieces per ball, colours, widths, fades, ghost balls.
    void RefreshTrajectory();
    // Empties every line piece and puts the ghost balls away; a pending draw is dropped.
    void HideTrajectory();
    // Moves every scroll offset on by one frame of this length and hands it to the pieces.
    void ScrollTrajectory(float deltaTime);

    void SetActiveBallV(float3 v) override { activeBallV = v; }
    float GetDrawLengthByInk(float Ink) const override;

    // Before every run: clears the per-run state.
    void ResetBeforePredic() override;

    // After every movement step of a ball: spends its ink by the distance moved.
    void OnUpdateBall(BallListener& ball, int frameIndex) override;
    void OnCollideBall(BallListener& activeBall, BallListener& passiveBall, int frameIndex) override;
    void OnCollideBoundary(BallListener& ball, int frameIndex) override;
    void OnCollideCorner(BallListener& ball, int frameIndex) override;
    void OnCollideInBoundary(BallListener& ball, int frameIndex) override;
    // For the scripts: counts a capture against the contact limit.
    void OnBallInHole(BallListener& ball, int frameIndex);

    // Ink arithmetic. value is a distance (isDistance) or a collision cost.
    void ConsumeInk(BallListener& ball, float value, int frameCount, bool isDistance);
    // theta in degrees.
    void CollideConsumeInk(BallListener& activeBall, BallListener& passiveBall, float theta, int frameCount);
    // theta in radians; only stores the two costs.
    void GetCollideDecline(float theta);

    void AddHitCount(int ballId, BallEventType eventType, int targetId);
    void CheckCanCollide(int count, BallListener& ball);
    // All bits of type set for the ball: clears them (one use) and succeeds.
    bool CheckHasExtraHit(const BallListener& ball, ExtraHitType type);
    void CheckTriggerOtherChalk(const BallListener& activeBall, const BallListener& passiveBall);
    void CheckTriggerKickChalk(const BallListener& ball);
    void CheckInkLow(BallListener& ball);

    // Builds the polylines and ghost-ball points of a finished run; nothing when the
    // record holds fewer than 2 frames.
    void ShowPrediction(const PredictionResult& prediction) override;

    // Appends the world-space point of a physics position to the ball's last polyline,
    // or starts a new polyline with it.
    void SetTrajectoryPositions(int ballId, float3 pos, bool needNewList);
    // Moves the last point of the ball's last polyline to lerp(second-to-last, last, lerp).
    void SetTrajectoryLerpPosition(int ballId, float lerp);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const Voru::Core::Rule::PlayerGameData* ShootingPlayer() const;
    bool ValidBall(int id) const { return id >= 0 && id < static_cast<int>(hitCount.size()); }
    void AddShowBall(int ballId);
    void AddTrajectorySpeed(int ballId, float speed);
    void AddTrajectoryOffset(int ballId);
    void StopBall(BallListener& ball, float value, int frameCount);
    float3 ToWorld(float3 pos) const;
    void LogState() const;
    void BuildDrawing(int ballCount);
    void ClearDrawing();
    void DrawBall(int ballId);
    void SetBallPathColor(int ballId, Trajectory& piece);
    Engine::MeshRenderer* SpawnBallChecker();
    void DespawnBallCheckers();
    std::vector<float3> straight_; // scratch: a short last polyline as 6 points
};
