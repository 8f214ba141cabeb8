#pragma once

// The base of every match manager: the objects of one match (rule object, players,
// table, playback component), the rack (random ball order, random ball spins, triangle
// geometry), the table configuration, and the virtual operations through which the
// scene root, the physics events and the scripts drive a match. Most operations are
// empty here; the per-mode managers fill them. The match owns its three simulators (the
// match, guide-line and evaluation simulators); the simulators read the live rule object,
// the playback component, the table and the match simulator through
// IPredictionMatchManager and IPredictionMatchSimulator, playback reads the simulators,
// the ball views and the table through IPlaybackMatchManager.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "match/PhyLogInfo.h"
#include "physics/BallListener.h"
#include "physics/record/BallEventType.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/LiveToken.h"
#include "platform/math/Math.h"
#include "playback/IPlaybackMatchManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayerController.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionMatchSimulator.h"

namespace Voru::Core::AI {
class AIBase;
class IAIListener;
} // namespace Voru::Core::AI
namespace PhysicsPrediction {
class IPredictionPlayback;
class PhysicsPredictionAI;
class PhysicsPredictionBase;
class PhysicsPredictionManager;
class PhysicsPredictionTrajectory;
} // namespace PhysicsPrediction
namespace BallVoru::Mechanics {
class Ball;
class PhysicsManager;
} // namespace BallVoru::Mechanics

class BaseVoruGameManager : public PhysicsPrediction::IPredictionMatchManager,
                            public PhysicsPrediction::IPredictionMatchSimulator,
                            public BallVoru::Mechanics::IPlaybackMatchManager {
public:
    using BallListener = Voru::Core::Physics::BallListener;
    using PocketListener = Voru::Core::Physics::PocketListener;
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using quaternion = Engine::quaternion;

    // Rack slot -> (row, half-column) of the 15-ball triangle, slot 0 at the apex.
    static constexpr int RackSlotCount = 15;
    static const float2 RackSlots[RackSlotCount];

    BaseVoruGameManager();
    ~BaseVoruGameManager() override;
    BaseVoruGameManager(const BaseVoruGameManager&) = delete;
    BaseVoruGameManager& operator=(const BaseVoruGameManager&) = delete;

    // ---- Fields, in declared order ------------------------------------------------------
    std::vector<BallListener*> balls; // the scene's balls, index = ball id (observed)
    // The scene's ball views, index = ball id (observed; empty in a scene without views).
    std::vector<BallVoru::Mechanics::Ball*> ballViews;
    std::vector<float2> _delta;     // rack offset of each object ball, index = number - 1
    std::vector<float3> _positions; // rack position of each ball, index = ball id
    std::vector<quaternion> _quaternions;
    static inline std::vector<int> BallOrder;       // ball number on each rack slot
    static inline std::vector<float3> BallEulerRot; // Euler angles in radians, per slot
    std::unique_ptr<Voru::Core::Rule::BaseGameLogic> GameLogic;
    Voru::Core::Rule::PlayerController* PlayerController_ = nullptr; // GameLogic->PlayerData
    std::unique_ptr<Voru::Core::Physics::TableDataController> TableDataController_;
    // The scene's playback component as the simulators read it (its live balls). A
    // headless table without playback may stand in.
    PhysicsPrediction::IPredictionPlayback* PhysicsManager_ = nullptr;
    static inline bool NeedManualStartBalls = false; // the scripts place the rack
    // The opponent (player 1) and the local player's auto-aim solver (player 0), or none.
    std::unique_ptr<Voru::Core::AI::AIBase> AiManager;
    std::unique_ptr<Voru::Core::AI::AIBase> AutoAimAI;
    // Makes each opponent's listener (its search tasks, its published shot). The listener
    // of a match lives in a layer above the managers, so whoever sets the match scene up
    // installs it; without it the match has no opponents (they would search nothing and
    // fire nothing).
    static inline std::function<std::unique_ptr<Voru::Core::AI::IAIListener>()> AIListenerFactory;
    // Scripts keep the managers they reach; this tells them when one is gone.
    Engine::LiveToken liveToken;

    // ---- The match's simulators -----------------------------------------------------------
    // Null until CreatePhysicsPredictions. The guide-line simulator is also null in a build
    // without the script layer (its callbacks are script functions).
    PhysicsPrediction::PhysicsPredictionManager* PhysicsPredictionManager() { return physicsPredictionManager_.get(); }
    PhysicsPrediction::PhysicsPredictionAI* PhysicsPredictionAi() { return physicsPredictionAi_.get(); }
    PhysicsPrediction::PhysicsPredictionTrajectory* PhysicsPredictionTrajectory() {
        return physicsPredictionTrajectory_;
    }

    // ---- IPredictionMatchManager, IPredictionMatchSimulator, IPlaybackMatchManager --------
    Voru::Core::Rule::BaseGameLogic* GetGameLogic() override { return GameLogic.get(); }
    PhysicsPrediction::IPredictionPlayback* GetPhysicsManager() override { return PhysicsManager_; }
    Voru::Core::Physics::TableDataController* GetTableDataController() override { return TableDataController_.get(); }
    PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionManager() override;
    PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionTrajectory() override {
        return trajectoryOwner_.get();
    }
    // The scene root's playback component; null without one.
    BallVoru::Mechanics::PhysicsManager* GetPlayback() override;
    std::span<BallVoru::Mechanics::Ball* const> GetBallViews() override { return ballViews; }

    // ---- Virtual operations, in slot order -------------------------------------------------
    virtual void Initialize(const std::vector<BallListener*>& sceneBalls);
    virtual void OnDisable();
    virtual void OnUpdate(float /*deltaTime*/) {}
    // Eight-ball rack: the black on slot 4, a solid and a stripe on slots 10 and 14 (a coin
    // decides which where), the other twelve shuffled into the remaining slots. Drawn from
    // the engine's random source.
    virtual std::vector<int> GenerateRamdomBallArray();
    // Rack positions and orientations from BallOrder, BallEulerRot and the table's foot
    // spot. The whole rack is checked before anything is written (it may come from the
    // network or a script): more slots than the triangle, a BallOrder entry outside
    // 1.._delta's length, fewer rotations than slots or a rotation that is not finite
    // throws std::out_of_range naming the entry, and nothing is written.
    virtual void SetStartBallTriangleDataFromNetwork();
    virtual void SetStartBallPositions() {}
    virtual void SetTurn(int turnId);
    virtual void ChangeTurn();
    virtual void StartCalculateAi() {}
    virtual void AllowStartAiShot() {}
    virtual void StartCalculateAutoAim() {}
    virtual void ReStartGame() {}
    virtual void StartRound(bool /*isFirstRound*/) {}
    virtual void CompleteGame() {}
    virtual void OnFinishedCalculateShot() {}
    // Both boundary kinds reach the cushion handler as BallHitInBoundary, corners as BallHitCorner.
    virtual void OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove);
    virtual void OnPhyBallHitInBoundary(BallListener& ball, int boundaryId, bool inMove);
    virtual void OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove);
    virtual void OnPhyBallHitCushion(BallListener& /*ball*/, BallEventType /*ctype*/, int /*id*/, bool /*inMove*/) {}
    virtual void OnPhyBallHitBall(BallListener& /*ball*/, BallListener& /*hitBall*/, bool /*inMove*/) {}
    virtual void OnPhyBallInPocket(BallListener& /*ball*/, PocketListener* /*pocket*/, bool /*inMove*/) {}
    virtual void OnPhyAllBallStop() {}
    virtual void OnPhySingleBallStop(int /*ballId*/, float3 /*position*/) {}
    virtual void OnPhyBallMove(int /*ballId*/, float3 /*position*/, float3 /*velocity*/, float3 /*angularVelocity*/) {}
    virtual void UpdateActiveBalls() {}
    virtual void OnOutOfTime();
    virtual void SetFourPocket(const std::vector<std::string>& /*pocketInfo*/) {}
    virtual void ResetBlackFourPocketBall() {}
    virtual void SetBallPositionForLogData(const PhyLogInfo& /*info*/, bool /*needInit*/, bool /*needSetState*/,
                                           bool /*needSetRot*/) {}
    // Whether a ball is not a legal target for the player on turn: none here.
    virtual bool FindException(const BallListener& /*ball*/) { return false; }
    // A hook of the computer-opponent tests; no match manager here gives it a body.
    virtual void SetAiTestPlayerSolid(bool /*tableIsOpen*/, bool /*isSolid*/) {}
    virtual void InitStartBallParamsArray();
    virtual void InitGameLogic();
    // AiManager and AutoAimAI: each a new eight-ball player over this match's table,
    // simulators and rules with a listener of its own (none without AIListenerFactory);
    // initialising them is the caller's. The players they replace stop.
    virtual void InitAI();
    // Each ball view shows the rule object's record of its ball.
    virtual void InitBallType();
    // The two-computer test match fetches its pairs; nothing in the other managers.
    virtual void RequestAiDataFromServer() {}

    // ---- Non-virtual members ---------------------------------------------------------------
    // Match set-up, once the table is loaded (LoadTableConfig), the playback component's
    // balls are placed and the scene's guide-line drawer is awake: creates the match
    // simulator, the guide-line simulator and the evaluation simulator (in that order: the
    // evaluation simulator reads the match simulator) and calls Init on each, which copies
    // the playback component's balls into each. A second call replaces them.
    void CreatePhysicsPredictions();
    // The three simulators made where missing (none initialised): the set-up places their
    // balls before it initialises them.
    void EnsurePhysicsPredictions();
    // Initialises the playback component (PhysicsManager.Init) and, unless the play mode
    // is online, seeds the physics generator and the aim-line seed from the engine's
    // random source.
    void InitPhyParams();
    // Scales the ball views by BallRadiusScale, lifts the ball root one radius above the
    // table and calls BallListener.Init on every ball of the playback component and of the
    // match simulator, where they now stand.
    void InitBalls();
    // A ball view or the playback component going away: every link to it is dropped here
    // and in the simulators (the scene root forwards its OnDestroy).
    void ForgetBallView(BallVoru::Mechanics::Ball& view);
    void ForgetPlayback(PhysicsPrediction::IPredictionPlayback& playback);
    // Takes the ball off the not-in-hole lists of the match, guide-line and evaluation
    // simulators (nothing where it is not listed).
    void RemoveBall(int id);
    // One random rotation per object ball (ball count of the scene root - 1, 15 without
    // one): three whole degrees in [0, 360), drawn x, y, z, as radians.
    static std::vector<float3> GenerateRamdomBallEulerRotArray();
    static void Shuffle(std::vector<int>& buffer);
    static void Swap(std::vector<int>& buffer, int x, int y);
    // The fixed rack the scripts ask for; leaves _quaternions as they are.
    void SetStartBallTriangleData();
    // Empty rack arrays of len slots, for a rack received from the network.
    static void InitStartBallParamsStaticArray(int len);
    // The layout of the stored preference "TableId" (the last of that ID); with none of
    // that ID, the first layout, with a warning. Builds the table (again in the same
    // table object, which others observe) and hands it to the rules and the batch module;
    // the simulators take the new pockets and cushions at their next shot. Throws when
    // the configuration holds no layout or the layout cannot be built.
    void LoadTableConfig();

protected:
    // A new eight-ball player (the tutorial's when asked) over this match, with a new
    // listener kept here for as long as the manager lives.
    std::unique_ptr<Voru::Core::AI::AIBase> MakeEightBallAI(bool tutorial);
    // A new listener (kept here while the manager lives) from AIListenerFactory; null without one.
    Voru::Core::AI::IAIListener* NewAIListener();
    // InitAI's start: the simulators made, both players retired; false when no players
    // are to be made (no listener factory).
    bool RetirePlayers();
    // Players taken out of play: one may be on the call stack (a script replacing the
    // auto-aim solver from its own callback), so they go with the manager.
    void Retire(std::unique_ptr<Voru::Core::AI::AIBase> player);
    // SetStartBallTriangleDataFromNetwork on another slot table (the per-mode racks).
    void SetStartBallTriangleDataFromSlots(std::span<const float2> slots);

    std::unique_ptr<PhysicsPrediction::PhysicsPredictionManager> physicsPredictionManager_;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionAI> physicsPredictionAi_;
    // The guide-line simulator, owned through its base so that this class builds without
    // the script layer.
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionBase> trajectoryOwner_;
    PhysicsPrediction::PhysicsPredictionTrajectory* physicsPredictionTrajectory_ = nullptr;

    std::vector<std::unique_ptr<Voru::Core::AI::IAIListener>> aiListeners_;
    std::vector<std::unique_ptr<Voru::Core::AI::AIBase>> retiredAI_;

    // Rack spacing: two radii plus the gap of the physics version.
    static float RackSpacing();
    void ComputeRackPositions();
};
