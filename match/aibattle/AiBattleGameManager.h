#pragma once

// The two-computer test match: two eight-ball computer players play each other game
// after game, unattended, on skill pairs from the test server (or a pair source the
// runner installs), with per-shot and per-game records for the scripts and result files
// in the data folder; or the break study, random breaks rated for the leave they give.
//
// No animated playback: the playback component logs each shot and runs the match
// simulator, which reports every contact and capture here (IPredictionTestMatch) while
// it simulates; the shot-start event then ends the shot at once. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIBattleHttpHelper.h"
#include "ai/AIParamModel.h"
#include "ai/EightBallAI.h"
#include "ai/TwoAiBattleParam.h"
#include "match/AiBattleBlogMatchData.h"
#include "match/AiBattleBlogShotData.h"
#include "match/BaseVoruGameManager.h"
#include "match/PhyLogListInfo.h"
#include "match/aibattle/AIBattleMatchMode.h"
#include "match/aibattle/AIListener.h"
#include "platform/engine/Object.h"
#include "simulation/IPredictionTestMatch.h"
#include "simulation/score/EightBallOpenTableScore.h"
#include "simulation/score/TableScoreResult.h"
#include "simulation/score/TableScoreShotParams.h"

class AiBattleGameManager : public BaseVoruGameManager, public PhysicsPrediction::IPredictionTestMatch {
public:
    using AIParamModel = Voru::Core::AI::AIParamModel;
    using AISkillModel = Voru::Core::AI::AISkillModel;
    using TwoAiBattleParam = Voru::Core::AI::TwoAiBattleParam;
    using EightBallAI = Voru::Core::AI::EightBallAI;
    using BallListener = Voru::Core::Physics::BallListener;
    using PocketListener = Voru::Core::Physics::PocketListener;
    // Fetches one batch of pairs: the pairs, or the reason it gave up.
    using PairFetch =
        std::function<void(AIBattleHttpHelper::AIBattleMatchCallback, AIBattleHttpHelper::GiveUpCallback)>;

    // What a shot did, for a runner that prints the games.
    struct ShotReport {
        int number = 0; // shots of this game, from 1
        int shooter = 0;
        bool inHand = false; // the shooter had the cue ball in hand
        float3 cueBall;      // where the cue ball was struck from
        float power = 0.0f;  // fraction of the shooter's maximum force
        float direction = 0.0f;
        float tipX = 0.0f, tipZ = 0.0f; // side and top spin, ball radii
        float deviation = 0.0f;
        std::vector<std::pair<int, int>> pots; // ball id, pocket id
        int foulReason = 0;
        bool over = false;
        int nextShooter = 0;
        bool groups = false;       // groups decided
        bool player0Solids = true; // with groups: player 0 plays the solids
    };
    // A game's end: decided (a winner), or undecided after too many aborted attempts.
    struct GameReport {
        int game = 0; // games ended so far, this one included
        bool decided = false;
        int winner = -1;
        bool winnerPottedBlack = false; // else the loser fouled on the black
        int shots = 0;
        std::array<int, 2> visits{}, pots{}, fouls{};
        std::int64_t startRandSeed = 0;
        std::vector<int> rack; // ball number on each rack slot
        int aborts = 0;        // aborted attempts of this pair before this end
        AIParamModel player1, player2;
    };
    // A break of the break study with its rating.
    struct BreakReport {
        Voru::Core::Score::TableScoreShotParams shot;
        Voru::Core::Score::TableScoreResult result;
        bool uploaded = false;
    };

    // ---- Static fields (the scripts may set them) -------------------------------------------
    static inline AIBattleMatchMode battleMode = AIBattleMatchMode::OpenTableScore;
    static inline std::vector<TwoAiBattleParam> AiDataList;
    static inline int MatchDataIndex = 0;
    static inline bool HasChange = false;
    static inline int CalculateAICount = 0;
    static inline int NormalSolverCount = 0;
    static inline bool NeedPrintBlog = false;
    static inline bool NeedMySql = false;
    static inline bool OpenTableScoreNeedMySql = false;
    // Aborted or over-long games replayed per pair before it counts as undecided and the
    // series moves on; negative: without limit.
    static inline int ReplayLimit = 3;
    // Replaces the server fetch when set (pairs from a file or the command line).
    static inline PairFetch PairSource;

    // ---- Instance fields ----------------------------------------------------------------------
    std::unique_ptr<EightBallAI> AiPlayer1;
    std::unique_ptr<EightBallAI> AiPlayer2;
    std::array<AIParamModel, 2> AIParams{};
    int TestCount = 1;
    std::array<float, 2> _totalTime{}; // thinking time, milliseconds
    std::array<float, 2> _maxTime{};
    std::array<int, 2> _shotCount{};
    std::array<int, 2> _foul{};
    std::array<int, 2> _inPocketCount{};
    int turnCount1 = 1;
    int turnCount2 = 1;
    std::array<int, 16> inPocketTurnArr{};
    std::optional<PhyLogListInfo> logInfo;
    bool _isStartShotContinue = true;
    bool _isFirstRound = true;
    std::int64_t startRandSeed = 0;
    AiBattleBlogShotData ShotData;
    std::array<AiBattleBlogMatchData, 2> MatchDatas{};
    Voru::Core::Score::EightBallOpenTableScore _openTableScorer;
    Voru::Core::Score::TableScoreShotParams _tableScoreShotParams;
    Voru::Core::Score::TableScoreResult _tableScoreResult;

    // A runner's view of the series (each may be empty).
    std::function<void(const ShotReport&)> onShot;
    std::function<void(const GameReport&)> onGame;
    std::function<void(const std::string& reason)> onAbort;
    std::function<void(const BreakReport&)> onBreak;
    // The pair fetch gave up (its message); the series stops.
    std::function<void(const std::string& error)> onFetchFailed;

    AiBattleGameManager();
    ~AiBattleGameManager() override;

    // ---- Overrides, in slot order --------------------------------------------------------------
    void Initialize(const std::vector<BallListener*>& sceneBalls) override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;
    void SetStartBallPositions() override;
    void ChangeTurn() override;
    void StartCalculateAi() override { StartCalculateAi(GameLogic->TurnId); }
    void AllowStartAiShot() override;
    void ReStartGame() override;
    void StartRound(bool isFirstRound) override;
    void CompleteGame() override;
    void OnFinishedCalculateShot() override;
    // The match manager's event handlers answer as the match simulator's reports below.
    void OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove) override {
        OnPhyBallHitBoundary(std::as_const(ball), boundaryId, inMove);
    }
    void OnPhyBallHitInBoundary(BallListener& ball, int boundaryId, bool inMove) override {
        OnPhyBallHitInBoundary(std::as_const(ball), boundaryId, inMove);
    }
    void OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove) override {
        OnPhyBallHitCorner(std::as_const(ball), cornerId, inMove);
    }
    void OnPhyBallHitBall(BallListener& ball, BallListener& hitBall, bool inMove) override {
        OnPhyBallHitBall(std::as_const(ball), std::as_const(hitBall), inMove);
    }
    void OnPhyBallInPocket(BallListener& ball, PocketListener* pocket, bool inMove) override {
        OnPhyBallInPocket(std::as_const(ball), static_cast<const PocketListener*>(pocket), inMove);
    }
    // The match simulator's reports (IPredictionTestMatch): into this match's rules.
    void OnPhyBallHitBoundary(const BallListener& ball, int boundaryId, bool inMove) override;
    void OnPhyBallHitInBoundary(const BallListener& ball, int boundaryId, bool inMove) override;
    void OnPhyBallHitCorner(const BallListener& ball, int cornerId, bool inMove) override;
    void OnPhyBallHitBall(const BallListener& ball, const BallListener& hitBall, bool inMove) override;
    void OnPhyBallInPocket(const BallListener& ball, const PocketListener* pocket, bool inMove) override;
    void OnPhyAllBallStop() override;
    void UpdateActiveBalls() override;
    void OnOutOfTime() override;

    // ---- Operations ---------------------------------------------------------------------------
    // Fetches the next batch of pairs by battleMode (or starts the break study).
    void RequestAiDataFromServer() override;
    void StartCalculateAi(int turnId);
    void StartRoundCallback(bool isFirstRound);
    void ReStartGameWithRepeat(bool repeat);
    void InitManagers();
    void InitPhyParams();
    void SetFoulBlackMode(int mode);
    void SetAiParams();
    void SetScoreData(const AISkillModel& row, int playerId);
    void SetAiSkill(EightBallAI& p1, EightBallAI& p2);
    void InitShotLogRoundData();
    void InitShotLogMatchData();
    // The shot into the shot record (power: fraction of the maximum force).
    void SetLogShotParam(float pivotx, float pivotz, float power, float deviation, float x, float z);
    void AppendShotLog(std::span<BallListener* const> balls, float I, float x, float z, float phi, float2 cue,
                       float deviation, std::int64_t randSeed) override;
    // Appends the room-parameter entry with strError to "AIRoomParam.txt".
    void RecordRoomParams(const std::string& strError);
    void RecordInHoleRoundData();
    void StartOpenTable();
    void DecideStartTurnId() { SetTurn(0); }
    void FixStartBallPositionByLua();
    void InitBallType() override;
    // Ends the current shot as the shot-end event does (the checks, the rules, the next
    // round or game).
    void OnEndShot();

    // Games ended (won or undecided), breaks of the break study shot, attempts aborted.
    int GamesEnded() const { return gamesEnded_; }
    int BreaksShot() const { return breaksShot_; }
    int ShotsThisGame() const { return shotsThisGame_; }
    // A pair fetch is under way (asked for, neither answered nor given up).
    bool FetchingPairs() const { return fetching_; }

private:
    EightBallAI* PlayerAt(int turnId) const { return turnId != 0 ? AiPlayer2.get() : AiPlayer1.get(); }
    // The current pair; null when the list is empty or the index is outside it.
    const TwoAiBattleParam* CurrentPair() const;
    void OnPairs(const std::vector<TwoAiBattleParam>& pairs);
    void NewRack();
    void PlaceCueBallInHand();
    void ResetBlackBall();
    void EndOpenTable();
    void ReportGame(bool decided);
    void SubscribePlayback();
    void UnsubscribePlayback();

    std::array<AIListener, 2> listeners_;
    // Players replaced while one of them may still be on the call stack; freed next frame.
    std::vector<std::unique_ptr<EightBallAI>> retired_;
    // Expires with the manager, so a fetch answered later reaches nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    Engine::Ref<BallVoru::Mechanics::PhysicsManager> subscribedTo_; // null once it is destroyed
    std::uint64_t startShotToken_ = 0;
    float stopwatchStart_ = 0.0f;
    int replays_ = 0;
    int gamesEnded_ = 0;
    int breaksShot_ = 0;
    int shotsThisGame_ = 0;
    bool fetching_ = false;
    std::vector<std::pair<int, int>> shotPots_;
};
