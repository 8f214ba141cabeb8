#pragma once

// The playback component of the match table. A shot is never simulated while it is
// shown: the match simulator records the whole shot first (StartPhyShot), then, once
// the scripts release it (luaInMove), the recorded steps are played onto the live
// balls frame by frame, interpolated between steps, with the ball events raised on the
// way. It also rewinds a recorded shot, copies ball layouts sent by the scripts into
// the live balls and the simulators, repairs overlaps after such a copy, and answers a
// few geometric questions for the scripts.
//
// The match is reached through the scene root (IPlaybackSceneRoot); "the match
// manager" below is the two-computer test-match manager in that play mode and the
// current match manager otherwise. Nothing here steps the table's ball physics; the
// only physics advanced here is the engine's rigid-body world (one manual step after a
// frame's updates when a ball view asked for it).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/record/BallInfo.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResult.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/math/Math.h"
#include "simulation/IPredictionPlayback.h"

namespace Voru::Core::Physics {
class PocketListener;
class TableDataController;
} // namespace Voru::Core::Physics
namespace PhysicsPrediction {
class PhysicsPredictionBase;
}

namespace BallVoru::Mechanics {

class Ball;
class IPlaybackMatchManager;

using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::PocketListener;

enum class BallExitType : int { Sleep = 0, Reactivate = 1 };

// Events: subscribers run in subscription order inside the raising call.
using BallMoveHandler = Engine::Event<int, Engine::float3, Engine::float3, Engine::float3>;
using BallSleepHandler = Engine::Event<int, Engine::float3>;
using BallStartShotHandler = Engine::Event<>;
using BallShotHandler = Engine::Event<float, float, float, float, Engine::float2, std::int64_t>;
using BallEndShotHandler = Engine::Event<>;
using BallHitBallHandler = Engine::Event<BallListener&, BallListener&, bool>;
using BallHitBoundaryHandler = Engine::Event<BallListener&, int, bool>;
using BallHitPocketHandler = Engine::Event<BallListener&, PocketListener*, bool>;
using BallExitFromPocketHandler = Engine::Event<BallListener&, PocketListener*, BallExitType, bool>;

// One element of a ball layout sent by the scripts, validated (see SyncBallsInfo).
// Positions and rotation components are the scripts' fixed point ÷ 100000.
struct SyncBallRecord {
    int ballNumber = 0;
    int pocketId = -1; // "holeNumber": −1 on the table
    int roundId = -1;  // "holeRound"
    int holeIndex = -1;
    Engine::float3 pos;
    Engine::quaternion rot;
};

class PhysicsManager : public Engine::Component, public PhysicsPrediction::IPredictionPlayback {
public:
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using quaternion = Engine::quaternion;
    using BallInfo = Voru::Core::Prediction::BallInfo;
    using PredictionEvent = Voru::Core::Prediction::PredictionEvent;
    using PredictionResult = Voru::Core::Prediction::PredictionResult;
    using PredictionResultPerT = Voru::Core::Prediction::PredictionResultPerT;
    using AreaEnum = Voru::Core::Physics::AreaEnum;

    PhysicsManager();
    PhysicsManager(const PhysicsManager&) = delete;
    ~PhysicsManager() override;

    // ---- Events, in order of declaration ---------------------------------------------
    BallMoveHandler OnBallMove;
    BallSleepHandler OnBallSleep;
    BallStartShotHandler OnStartShot;
    BallStartShotHandler OnPredictEnd;
    Engine::Event<> OnBeforeShot;
    BallShotHandler OnSaveEndStartReplay; // never raised here (for the scripts)
    BallEndShotHandler OnEndShot;
    BallEndShotHandler OnPlaybackEnd;
    BallHitBallHandler OnBallHitBall;
    BallHitBoundaryHandler OnBallHitBoundary;
    BallHitBoundaryHandler OnBallHitCorner; // the int is the corner id
    BallHitBoundaryHandler OnBallHitInBoundary;
    BallHitPocketHandler OnBallHitPocket;
    BallHitPocketHandler OnPlaybackBallExitPocket;
    BallExitFromPocketHandler OnBallExitFromPocket;

    // ---- Fields -------------------------------------------------------------------------
    float _ballMass = 0.0f; // set on the scene component; nothing here writes it
    float ballMass() const { return _ballMass; }
    static inline float ballMaxAngularVelocity = 200.0f; // read by the scripts only
    // Set by a ball view: one manual step of the rigid-body world after this frame's updates.
    static inline bool currentFrameIsManualSimulate = false;

    std::vector<std::unique_ptr<BallListener>> ballsListener; // the live balls, index = id
    float trailAlpha = 0.0f;
    bool inMove = false;                               // a playback or rewind is armed
    bool luaInMove = false;                            // released by the scripts; set true only by them
    bool playBack = false;                             // the armed playback is a rewind
    float playBackInterval = 0.0f;                     // seconds of frame time per recorded step in a rewind
    std::vector<PredictionResultPerT*> playBackResult; // the steps in reverse, for a rewind
    std::vector<BallListener*> NotInHoleBallsList;
    bool AllIsSleeping = false;
    bool IsSyncingWhiteBall = false;
    PredictionResult* prediction = nullptr; // the recorded shot being played (observed)
    std::vector<PredictionEvent*> e;        // scratch: the events gathered this frame
    int moveIndexLeft = 0;
    int moveIndexRight = 0;
    int lastEventIndex = 0; // highest step whose events were raised
    float time = 0.0f;      // playback time in seconds since release
    float deltaT = 0.0f;    // time since the left step
    std::vector<float> deltaTs;
    std::vector<std::unique_ptr<BallInfo>> tempBallsInfoLeft;
    std::vector<std::unique_ptr<BallInfo>> tempBallsInfoRight;
    std::span<const std::unique_ptr<BallInfo>> tempBallsInfo; // the step shown when snapping (transient)
    BallInfo tempBallInfo;
    bool dontShowLerp = false;
    bool isLastFrame = false;
    int logIndex = 0;
    int primIndex = 0;
    BallInfo info; // scratch of the extrapolation

    // ---- Set-up ---------------------------------------------------------------------------
    void CreateBallListeners();
    void Init();

    // ---- Shot entry points (x and z in ball radii) ---------------------------------------
    void StartPhyShotFromLua(float I, float x, float z, float phi, float cuex, float cuey, float deviation,
                             std::int64_t randSeed);
    void StartPhyShot(float I, float x, float z, float phi, float2 cue, float deviation, std::int64_t randSeed);
    void StartPhyPredictFromLua(float I, float x, float z, float phi, float cuex, float cuey, float deviation,
                                std::int64_t randSeed);
    void StartPhyPredict(float I, float x, float z, float phi, float2 cue, float deviation, std::int64_t randSeed);

    // ---- Playback control -------------------------------------------------------------------
    void StartPhyBallAnimation();
    void StartPlaybackPhyBallAnimation(float totalTime);
    void ResetParamsBeforeShowPrediction();
    bool InMove() const { return inMove && luaInMove; }
    void StopMove();
    void SetBallStopMoveFromNetwork();
    void WaitAndStopMoveFromNetwork(float time);

    // ---- Event raisers for the scripts --------------------------------------------------------
    void CallBallSleep(int ballId, float3 position) { OnBallSleep.Invoke(ballId, position); }
    void CallBallMove(int ballId, float3 position, float3 velocity, float3 angularVelocity) {
        OnBallMove.Invoke(ballId, position, velocity, angularVelocity);
    }
    void CallBallHitBall(BallListener& ball, BallListener& hitBall, bool inReplay) {
        OnBallHitBall.Invoke(ball, hitBall, inReplay);
    }
    void CallBallHitBoundary(BallListener& ball, int boundaryId, bool inReplay) {
        OnBallHitBoundary.Invoke(ball, boundaryId, inReplay);
    }
    void CallBallHitCorner(BallListener& ball, int cornerId, bool inReplay) {
        OnBallHitCorner.Invoke(ball, cornerId, inReplay);
    }
    void CallBallHitInBoundary(BallListener& ball, int boundaryId, bool inReplay) {
        OnBallHitInBoundary.Invoke(ball, boundaryId, inReplay);
    }
    void CallOnBallHitPocket(BallListener& ball, PocketListener* pocket, bool inReplay) {
        OnBallHitPocket.Invoke(ball, pocket, inReplay);
    }
    void CallOnPlaybackHitPocket(BallListener& ball, PocketListener* pocket, bool inReplay) {
        OnPlaybackBallExitPocket.Invoke(ball, pocket, inReplay);
    }
    void CallOnBallExitFromPocket(BallListener& ball, PocketListener* pocket, bool inReplay) {
        OnBallExitFromPocket.Invoke(ball, pocket, BallExitType::Reactivate, inReplay);
    }

    // ---- Ball placement -------------------------------------------------------------------------
    // A layout as read from the scripts (PlaybackBinding::ReadBallsInfo; an absent entry
    // is a skipped element). The layout is checked whole first: a ball id outside the
    // table's balls, or one ball twice, refuses the whole layout with
    // std::invalid_argument naming the element, and nothing is changed.
    void SyncBallsInfo(std::span<const std::optional<SyncBallRecord>> ballsInfo, bool beforeAiCal);
    void SyncBallsInfoForPredict(std::span<const std::optional<SyncBallRecord>> ballsInfo);

    void ResetBlackBall(bool reset, BallListener& blackBall, std::span<BallListener* const> notInHoleBalls, float3 Pos);
    void ReactivateBallInCube(float r, AreaEnum area, bool& canReactivate, float3& ballNewPosition, float3 defaultPos,
                              std::span<BallListener* const> notInHoleList);
    void ResetOutBall();

    // Pairs of listed balls on the table (views not in a pocket) that touch or overlap.
    int PreCheckInBall(std::span<BallListener* const> list) const;
    // Pushes touching or overlapping balls apart with a sweep along x.
    void CheckInBall(std::span<BallListener* const> list) const;

    // ---- Geometric queries (on the match manager's table) ---------------------------------------
    bool PointInSpaceForLua(float3 pos, AreaEnum areaEnum);
    bool LIsCircleInSpace(float3 pos, AreaEnum area);
    float3 LClampCircleInSpace(float3 pos, AreaEnum areaEnum, std::span<BallListener* const> notInHoleList);
    bool BallCrossBoard(const Voru::Core::Physics::TableDataController& tableData, const BallListener& ball,
                        AreaEnum area, float dt) const;
    bool BallCrossInBoard(const BallListener& ball, float dt);
    float3 ClampBallInPocket(float3 physicsPosition, float3 v, int pocketId);
    static float FloatFix(float value);

    // ---- Other members ------------------------------------------------------------------------------
    void TryCallBallMove(BallListener& ball);
    static float TimeToAlpha(float normalizedTime);
    const BallInfo& NormalPhysics(const BallInfo& ballInfo, float deltaTime);
    const BallInfo& PlaybackNormalPhysics(const BallInfo& ballInfo, float deltaTime);
    void CheckEndShot(const std::string& /*data*/) {}
    void SetState(int /*state*/) {}
    void Disable() {}
    void CreatePrim(float3 pos);

    // IPredictionPlayback
    std::span<BallListener* const> GetBallsListener() const override { return ballPtrs_; }
    std::span<BallListener* const> GetNotInHoleBallsList() const override { return NotInHoleBallsList; }

    // The match manager (test match in the two-computer mode), the current one, and
    // their parts; null when missing.
    IPlaybackMatchManager* MatchManager() const;
    IPlaybackMatchManager* CurrentMatchManager() const;
    PhysicsPrediction::PhysicsPredictionBase* MatchSimulator() const;
    Voru::Core::Physics::TableDataController* Table() const;

protected:
    void Update() override;
    void LateUpdate() override;
    // The views and the scene root let go of this component and its live balls.
    void OnDestroy() override;

private:
    Engine::Routine StartShot(float I, float x, float z, float phi, float2 cue, float deviation, std::int64_t randSeed);
    Engine::Routine StartPredict(float I, float x, float z, float phi, float2 cue, float deviation,
                                 std::int64_t randSeed);
    void ForwardStep();
    void RewindStep();
    void SnapBalls(float normalizedTime, PhysicsPrediction::PhysicsPredictionBase* alsoSimulator);
    void AppendEvents(const PredictionResultPerT& step);
    void RaiseForward(PredictionEvent& ev);
    void RaiseRewind(PredictionEvent& ev);
    Ball* SceneBall(int id) const;
    Ball* MatchBallView(int id) const;
    void ClearMovedFlags() const;
    bool ValidBallId(int id) const { return id >= 0 && static_cast<size_t>(id) < ballsListener.size(); }
    PocketListener* PocketById(int pocketId, const char* what) const;

    std::vector<BallListener*> ballPtrs_;
};

} // namespace BallVoru::Mechanics
