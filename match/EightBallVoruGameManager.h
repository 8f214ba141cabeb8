#pragma once

// The match manager of every mode but the two-computer test match: it routes the
// playback component's events to its handlers. The subscriptions are removed when the
// manager is disabled or destroyed, so an event raised afterwards reaches nothing.

#include <array>
#include <cstdint>
#include <functional>

#include "match/BaseVoruGameManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "playback/BallState.h"

class EightBallVoruGameManager : public BaseVoruGameManager {
public:
    // The playback component's events this manager listens to.
    static constexpr int PhysicsEventCount = 13;

    EightBallVoruGameManager();
    ~EightBallVoruGameManager() override;

    // ---- Script callbacks ------------------------------------------------------------------
    // Set by the match scripts; a call is skipped while one is unset. Balls are handed over
    // by id: the ball objects belong to the playback component, and scripts may keep what
    // they are given. Each is called last in its handler, on a copy, so a script may
    // replace it, or end the match, from inside the call.
    std::function<void()> lFuncOnBeforeShot;
    std::function<void()> lFuncOnFinishedCalculateShot;
    std::function<void(int ballId, int eventType, int cushionId)> lFuncOnPhyBallHitBoard;
    std::function<void(int ballId, int hitBallId)> lFuncOnPhyBallHitBall;
    std::function<void(int ballId, int pocketId, bool cueBallInPocket)> lFuncOnPhyBallInPocket;
    std::function<void()> lFuncOnPhyAllBallStop;
    std::function<void()> lFuncOnPlaybackStop;
    std::function<void(int ballId, int pocketId, bool isCueBall)> lFuncOnPlaybackBallExitPocket;
    std::function<void()> lFuncOnPlaybackPredictComplete;

    // The whole match set-up, in this order: base set-up; the playback component's events
    // routed to the handlers below; the first turn (offline, not Replay: player 0 when
    // AlwaysMyTurn, else a coin of a fresh time-seeded generator); the table
    // (LoadTableConfig); the ball objects (InitBallObjects); the deviation curve; the rack
    // (SetStartBallPositions); playback and the physics seed (InitPhyParams); the match,
    // guide-line and evaluation simulators initialised from the placed balls; the
    // guide-line drawer; the ball types.
    void Initialize(const std::vector<BallListener*>& sceneBalls) override;
    // Removes the event subscriptions and stops the end-of-shot task, then the base
    // shut-down; the opponents stop and are dropped with the playback link. Safe to call
    // twice.
    void OnDisable() override;

    // Hits and pockets change the ball view and reach the rule object only while inMove is
    // set; the rule object sees boundary and corner hits whatever inMove is. Both boundary
    // kinds reach the cushion handler as BallHitInBoundary.
    void OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove) override;
    void OnPhyBallHitInBoundary(BallListener& ball, int boundaryId, bool inMove) override;
    void OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove) override;
    void OnPhyBallHitCushion(BallListener& ball, BallEventType ctype, int id, bool inMove) override;
    void OnPhyBallHitBall(BallListener& ball, BallListener& hitBall, bool inMove) override;
    void OnPhyBallInPocket(BallListener& ball, PocketListener* pocket, bool inMove) override;
    void OnPhyBallMove(int ballId, float3 position, float3 velocity, float3 angularVelocity) override;
    void OnPhySingleBallStop(int ballId, float3 position) override;

    void OnFinishedCalculateShot() override;
    // Tells the scripts (lFuncOnPhyAllBallStop) once GameRuleStaticParams::afterDelay seconds
    // of game time have passed, at once in OnLine, and only while the scene root exists.
    // The wait is a task on the scene root that a new shot's end, OnDisable and the
    // destructor stop.
    void OnPhyAllBallStop() override;

    virtual void OnResetBeforeShot();
    // The scripts hear of playback events only while the scene root exists.
    virtual void OnPlaybackStop();
    // The view leaves its pocket whatever inMove is.
    virtual void OnPlaybackBallExitPocket(BallListener& ball, PocketListener* pocket, bool inMove);
    virtual void OnPlaybackPredictComplete();

    // ---- Rack ------------------------------------------------------------------------------
    // Nothing when the scripts place the rack (NeedManualStartBalls). Offline (not Replay)
    // a new rack is drawn: eight-ball's, or in ten-ball (and on a table of fewer balls) the object balls shuffled onto
    // the triangle's first slots; online and in Replay the scripts gave BallOrder and BallEulerRot. Then the cue ball
    // goes to the head spot and each object ball (as many as the table has) to its rack place, on the live table, the
    // three simulators and the views.
    void SetStartBallPositions() override;
    // The views show the rule records; every ball takes its type (cue, common, barrier)
    // on its view, the three simulators and their rule objects.
    void InitBallType() override;
    void RefreshBallReflection();
    // Both players' active balls from the match simulator's table.
    void UpdateActiveBalls() override;

    // ---- Opponents -------------------------------------------------------------------------
    // The opponent searches its shot unless it has one; it may shoot; the auto-aim
    // solver searches the local player's. Each needs its player (nothing without).
    void StartCalculateAi() override;
    void AllowStartAiShot() override;
    void StartCalculateAutoAim() override;
    // In PlayerAI and AiOnline the opponent searches when the match simulator gives it the
    // next shot; then, unless Replay or auto-aim is off, the auto-aim solver searches the
    // local player's next shot or drops its suggestions.
    void StartCalculateAiAndAutoAim();
    // The auto-aim solver is replaced by the tutorial's (player 0, initialised).
    void InitTutorialAutoAim();
    void OnUpdate(float deltaTime) override;

    // ---- Turns and rounds ------------------------------------------------------------------
    // On the first round the turn count starts, on later ones the balls are checked
    // (CheckBallsNeedReset); in PlayerAI and AiOnline the opponent on turn is started (its
    // search only on the first round: later ones were searched at the shot's end) and
    // allowed to shoot; in PlayerAI and TwoAiBattle the round id advances.
    void StartRound(bool isFirstRound) override;
    // The first of those steps alone.
    void CheckOnRoundStart(bool isFirstRound);
    // RoundId (TurnCount = 1) on the rule object and on the match simulator's.
    void SetRoundId(int id);
    void InitTurnCount();
    // Cue and barrier balls; with the table open the black; with groups set, for the
    // player on turn (none: false), every ball but the black once on the black, else the
    // black and the other group's balls.
    bool FindException(const BallListener& ball) override;
    // Whether a guide-line shot from the match simulator's cue ball (aim from the pivot's
    // rotation about the vertical in degrees, tip offsets from the cue's tilt and its side
    // displacement, elevation 0, the guide line's power) sends the ball into that pocket.
    // False for an id outside the evaluation simulator's balls.
    bool CheckGuideLineBallInPocket(int checkBallId, int pocketId, float cuePivotLocalRotationY,
                                    float cueVerticalLocalRotationX, float3 cueDisplacementPos);

    // ---- Ball resets, rule modes, logged tables --------------------------------------------
    // Puts the match simulator's black back on the table near the foot spot when its
    // rules ask for it (not in the two-computer match).
    virtual void ResetBlackBall();
    // Locks the pockets of the script's list on the match's, the match simulator's and the
    // guide-line simulator's rule objects. The list is read whole first: a bad entry
    // throws std::invalid_argument naming it, and no lock changes.
    void SetFourPocket(const std::vector<std::string>& pocketInfo) override;
    // Returns every ball (never the cue ball) that fell into a locked pocket to the table
    // of the match simulator, then forgets them.
    void ResetBlackFourPocketBall() override;
    // Restores the balls of a shot-log record (ids 0-15; logged heights are ignored). The
    // record is checked whole first: an id outside the scene's balls (at most 16) or a
    // value that is not finite throws std::out_of_range naming the entry, and nothing
    // moves. Balls the record lacks leave the table and every simulator (the cue ball
    // leaves no simulator).
    void SetBallPositionForLogData(const PhyLogInfo& info, bool needInit, bool needSetState, bool needSetRot) override;
    // Rule variants, set on the match's, the match simulator's, the evaluation simulator's
    // and the guide-line simulator's eight-ball rule objects in that order.
    void SetFoulBlackMode(int mode);
    void SetBlackFirstInHoleMode(int mode);
    void SetSkillShotEndGame(bool isSkill);
    void SetSkillShotBallType(bool isAll, int ballId);
    void SetShotType(const std::vector<std::string>& typesInfo);

    // Every view to SetState, the cue ball's to StartMove, the rule object reset, then the
    // playback component plays the shot (or, for PlayBackPhyAnimation, rewinds it).
    void StartPhyAnimation();
    void PlayBackPhyAnimation(float totalTime);

    // True while the playback component's events reach this manager.
    bool IsSubscribed() const;
    // True while the end-of-shot wait runs.
    bool EndOfShotPending() const { return static_cast<bool>(endOfShotTask_); }

protected:
    // The ball objects where the table stands: every view initialised and scaled, the ball
    // root one radius above the table root, playback one radius up and the guide-line
    // drawer just above the cloth; each live ball and its simulator copies take their
    // parent position (the guide-line copy just above the cloth) and the live ball and the
    // match simulator's copy are initialised where they stand; the cue ball's
    // "QuadAreaMarker" sits on the cloth.
    void InitBallObjects();
    // Every ball's type (cue, common, barrier) on its view, the three simulators and their
    // rule objects (InitBallType without linking the views to the rule records).
    void AssignBallTypes();
    // ResetBlackBall with another ball (nine-ball: the 9).
    void ResetBlackBallOf(int id);
    // True for a manager whose GenerateRamdomBallArray draws its whole rack order, whatever
    // the table's ball count (nine-ball, star challenge).
    virtual bool OwnRackOrder() const { return false; }
    // At the start of every round but the first: views neither in the permitted area nor
    // in a pocket leave their pocket; offline (not Replay) the black (nine-ball: the 9) is
    // respotted when the rules ask for it, on the table, its view and the match simulator.
    virtual void CheckBallsNeedReset();

private:
    // Places (rotates) ball i on the live table, the three simulators and its view.
    void SetBallPosition(int i, float3 physicsPos);
    void SetBallRotation(int i, quaternion qua);
    // The eight-ball rule objects of the match and its three simulators, in that order.
    template <class F>
    void ForEachEightBallRules(F&& f);
    // The view of a ball id; null when the scene has none.
    BallVoru::Mechanics::Ball* ViewOf(int ballId) const;
    void SetViewState(int ballId, BallVoru::Mechanics::BallState state) const;
    void ResetViewsForShot();
    void SubscribePhysicsEvents();
    // The guide-line drawer asks this scene's current manager which balls are no target.
    static void HookGuideLine();
    void UnsubscribePhysicsEvents();
    void StopEndOfShotTask();
    static Engine::Routine WaitAndTellAllBallStop(EightBallVoruGameManager* self);

    // The playback component subscribed to, and one token per event in subscription order.
    Engine::Ref<BallVoru::Mechanics::PhysicsManager> subscribedTo_; // null once it is destroyed
    std::array<std::uint64_t, PhysicsEventCount> tokens_{};
    Engine::Coroutine endOfShotTask_; // hosted by the scene root
};
