/*
 * Plays matches between two computer players, pair after pair, and records each game. A fetched
 * list of pairs starts the first round; a round lets the player at the table search and shoot, and
 * the playback's shot-start event leads to OnEndShot, which checks the table, asks the rules for a
 * verdict and goes on to the next round, a replay or the end of the game. The break study skips
 * players and rules, with StartOpenTable and EndOpenTable taking turns. The match rules and the
 * match simulator hold separate rule objects, so many values are written to both. Initialize has
 * to run before pairs are requested.
 */
#include "match/aibattle/AiBattleGameManager.h"

#include <algorithm>
#include <cstdio>

#include "ai/AIBase.h"
#include "ai/OpenTableScoreHttpHelper.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Tools/Digest.h"
#include "match/AiBattleInfo.h"
#include "match/PublicFunction.h"
#include "match/detail/AiBattleRecords.h"
#include "match/detail/AveragesFile.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "playback/PhysicsManager.h"
#include "rules/EightBallGameLogic.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/score/TableScoreStaticParams.h"

using Voru::Core::Physics::AreaEnum;
using Voru::Core::Physics::MathHelper;
using Voru::Match::detail::AiBattleRecords;
using Voru::Match::detail::AveragesFile;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// This limit is compared both with the visits of the two players together and with the shots of
// the game, and whichever reaches 50 first aborts the game.
constexpr int MaxShots = 50;

bool InTestMatch() {
    return Voru::Core::Rule::PlayModeController::playMode == Voru::Core::Rule::PlayMode::TwoAiBattle;
}

std::string F7(Engine::float3 p) {
    char buf[96];
    // snprintf cuts the text to fit the buffer, so a huge coordinate shortens the log entry and
    // cannot write past the end.
    std::snprintf(buf, sizeof buf, "(%.7f, %.7f, %.7f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

std::filesystem::path DataFile(const char* name) {
    return Engine::AppPaths::DataPath() / name;
}

void AppendToDataFile(const char* name, const std::string& text) {
    std::string error;
    // A failed write is logged and then dropped, so a file problem costs one record and does not
    // stop the series of games.
    if (!AiBattleRecords::AppendText(DataFile(name), text, error)) {
        Engine::Debug::LogError("[AiBattle] " + error);
    }
}

} // namespace

AiBattleGameManager::AiBattleGameManager() {
    // -1 means the ball has not been pocketed in this game; OnPhyBallInPocket replaces it with the
    // shooter's round number.
    inPocketTurnArr.fill(-1);
}

AiBattleGameManager::~AiBattleGameManager() {
    // The subscribed callback holds a plain pointer to this object, so it has to be withdrawn
    // before the object goes.
    UnsubscribePlayback();
}

// ---- Set-up ------------------------------------------------------------------------------------

void AiBattleGameManager::Initialize(const std::vector<BallListener*>& sceneBalls) {
    BaseVoruGameManager::Initialize(sceneBalls);
    ShotData = {};
    MatchDatas = {};
    TestCount = 1;
    SubscribePlayback();
    // The simulators have to exist before the steps below. SetStartBallPositions places their
    // balls, and InitManagers and SetFoulBlackMode use both of them without a null test.
    SetTurn(0);
    LoadTableConfig();
    CreatePhysicsPredictions();
    InitBalls();
    SetStartBallPositions();
    InitManagers();
    InitPhyParams();
    SetFoulBlackMode(1);
}

void AiBattleGameManager::SubscribePlayback() {
    // Dropping the earlier subscription first keeps a second Initialize from leaving two
    // callbacks, which would run the end-of-shot handling twice for one shot.
    UnsubscribePlayback();
    if (BallVoru::Mechanics::PhysicsManager* pm = GetPlayback()) {
        subscribedTo_ = pm;
        startShotToken_ = pm->OnStartShot.Subscribe([this] { OnFinishedCalculateShot(); });
    }
}

void AiBattleGameManager::UnsubscribePlayback() {
    // The token belongs to the component that issued it, so that component is remembered and used
    // here instead of asking GetPlayback again. When it no longer exists there is nothing to
    // withdraw.
    if (BallVoru::Mechanics::PhysicsManager* pm = subscribedTo_.Get()) {
        pm->OnStartShot.Unsubscribe(startShotToken_);
    }
    subscribedTo_ = {};
}

void AiBattleGameManager::SetStartBallPositions() {
    BaseVoruGameManager::SetStartBallPositions();
    BallOrder = GenerateRamdomBallArray();
    BallEulerRot = GenerateRamdomBallEulerRotArray();
    InitStartBallParamsArray();
    SetStartBallTriangleDataFromNetwork();
    const float3 head = TableDataController_->HeadSpot;
    // Puts one ball into its opening state. The cue ball goes on the head spot and the others to
    // the entry of _positions with their id, or to the origin when there is none; height is forced
    // to 0. Speed, spin, pocket and rotation are cleared as well, because a ball coming from an
    // earlier game may still be marked as pocketed.
    const auto place = [&](BallListener& ball) {
        const size_t i = static_cast<size_t>(ball.ID);
        const float3 p = i == 0 ? head : (i < _positions.size() ? _positions[i] : float3{});
        ball.localPosition = ball.PhysicsPosition = float3{p.x, 0.0f, p.z};
        ball.v = {};
        ball.w = {};
        ball.pocket = nullptr;
        ball.pocketId = -1;
        ball.ballIsOut = false;
        ball.IsInHoleing = false;
        ball.rot = ball.localRotation = quaternion::identity();
        ball.Init();
    };
    // The two simulators, the playback and the scene each have their own list of balls. All of
    // them get the same rack, or a search would plan its shot on a different table from the one
    // the match plays.
    for (PhysicsPrediction::PhysicsPredictionBase* sim :
         {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionManager_.get()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionAi_.get())}) {
        if (sim != nullptr) {
            for (auto& ball : sim->ballsListener) {
                place(*ball);
            }
        }
    }
    if (PhysicsManager_ != nullptr) {
        for (BallListener* ball : PhysicsManager_->GetBallsListener()) {
            place(*ball);
        }
    }
    for (BallListener* ball : balls) {
        if (ball != nullptr) {
            place(*ball);
        }
    }
}

void AiBattleGameManager::InitManagers() {
    physicsPredictionManager_->Init();
    physicsPredictionAi_->Init();
    // The old players may be on the call stack (a shot end reached from their task).
    if (AiPlayer1) {
        // The old player is disabled but kept in retired_ instead of destroyed, and OnUpdate frees
        // it on a later frame. Destroying it here could pull the object away from under its own
        // running call.
        AiPlayer1->OnDisable();
        retired_.push_back(std::move(AiPlayer1));
    }
    if (AiPlayer2) {
        AiPlayer2->OnDisable();
        retired_.push_back(std::move(AiPlayer2));
    }
    Engine::Transform* root = GetPlayback() != nullptr ? &GetPlayback()->transform() : nullptr;
    const float3 offset = PublicFunction::GetBallPhysicsPosOffset();
    // The new players hold pointers to the table, the simulators, the rules and an entry of
    // listeners_, all owned by this object, so they must not outlive it. They have no skill yet:
    // each path that goes on to start a game calls Init and SetAiSkill on them first.
    for (int id = 0; id < 2; ++id) {
        auto player = std::make_unique<EightBallAI>(TableDataController_.get(), root, physicsPredictionAi_.get(),
                                                    physicsPredictionManager_.get(), GameLogic.get(), offset,
                                                    &listeners_[static_cast<size_t>(id)]);
        player->PlayerId = id;
        (id == 0 ? AiPlayer1 : AiPlayer2) = std::move(player);
    }
    InitBallType();
}

void AiBattleGameManager::InitBallType() {
    BaseVoruGameManager::InitBallType();
    using Voru::Core::Physics::BallType;
    using Voru::Core::Rule::BaseGameLogic;
    // Ball 0 is the cue ball, ids below CommonBallCount are common balls and the rest count as
    // barriers. The same rule is applied to the simulators' balls and to the scene's, so that they
    // agree on the kinds.
    const auto type = [](int id) {
        return id == 0 ? BallType::Cue : (id < BaseGameLogic::CommonBallCount ? BallType::Common : BallType::Barrier);
    };
    for (PhysicsPrediction::PhysicsPredictionBase* sim :
         {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionManager_.get()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionAi_.get())}) {
        for (auto& ball : sim->ballsListener) {
            ball->Type = type(ball->ID);
        }
    }
    for (BallListener* ball : balls) {
        if (ball != nullptr) {
            ball->Type = type(ball->ID);
        }
    }
}

void AiBattleGameManager::InitPhyParams() {
    BaseVoruGameManager::InitPhyParams();
    // Read after the base set-up, and kept because the error records and the game report name the
    // seed that the game began with.
    startRandSeed = Voru::Core::Physics::Physics::Instance().randNow;
}

void AiBattleGameManager::SetFoulBlackMode(int mode) {
    // The match and both simulators get the same setting, since a search that judged a foul on the
    // black differently would plan for other rules than those of the match. A rule object that is
    // not eight-ball is skipped by the cast.
    for (Voru::Core::Rule::BaseGameLogic* logic :
         {GameLogic.get(), physicsPredictionManager_->gameLogic.get(), physicsPredictionAi_->gameLogic.get()}) {
        if (auto* eight = dynamic_cast<Voru::Core::Rule::EightBallGameLogic*>(logic)) {
            eight->IsFoulBlackEndGame = mode;
        }
    }
}

// ---- Pairs -------------------------------------------------------------------------------------

void AiBattleGameManager::RequestAiDataFromServer() {
    // The break study needs no pairs, so it goes straight to its first break and never reaches the
    // fetch below.
    if (battleMode == AIBattleMatchMode::OpenTableScore) {
        _openTableScorer.Init(physicsPredictionManager_.get(), TableDataController_->PocketListeners);
        StartOpenTable();
        return;
    }
    // The answer may arrive after this object has been destroyed. The callbacks therefore hold a
    // weak reference to alive_ and test it before they touch any member through this.
    std::weak_ptr<int> alive = alive_;
    auto onPairs = [this, alive](const std::vector<TwoAiBattleParam>& pairs) {
        if (!alive.expired()) {
            fetching_ = false;
            OnPairs(pairs);
        }
    };
    auto onGiveUp = [this, alive](const std::string& error) {
        if (alive.expired()) {
            return;
        }
        fetching_ = false;
        if (onFetchFailed) {
            onFetchFailed(error);
        }
    };
    // Set before the request goes out, because a source may answer within the call itself. Setting
    // it afterwards would overwrite the false written by the callback and leave the flag stuck on.
    fetching_ = true;
    if (PairSource) {
        PairSource(onPairs, onGiveUp);
        return;
    }
    switch (battleMode) {
    case AIBattleMatchMode::SelfBattleScore:
        AIBattleHttpHelper::RequestBigQueryMatchData(onPairs, onGiveUp);
        break;
    case AIBattleMatchMode::RandomTwoAiScore:
        AIBattleHttpHelper::RequesetRamdomTwoAiScoreMatchData(onPairs, onGiveUp);
        break;
    // UpdateErrScore is the mode that lands here, as OpenTableScore has already returned above.
    default:
        AIBattleHttpHelper::RequestMatchData(onPairs, onGiveUp);
        break;
    }
}

void AiBattleGameManager::OnPairs(const std::vector<TwoAiBattleParam>& pairs) {
    // An empty list is reported as a failed fetch. The previous list and index stay as they are,
    // and no game starts.
    if (pairs.empty()) {
        Engine::Debug::LogError("[AiBattle] the pair fetch returned no pairs");
        if (onFetchFailed) {
            onFetchFailed("the pair fetch returned no pairs");
        }
        return;
    }
    AiDataList = pairs;
    MatchDataIndex = 0;
    // HasChange means that the current pair has no game left to play. In SelfBattleScore and
    // RandomTwoAiScore a pair plays one game, so it is true from the start; in UpdateErrScore it
    // starts false, because the game with swapped sides is still owed.
    HasChange = battleMode == AIBattleMatchMode::SelfBattleScore || battleMode == AIBattleMatchMode::RandomTwoAiScore;
    SetAiParams();
    AiPlayer1->Init(false, AIParams[0]);
    AiPlayer2->Init(false, AIParams[1]);
    SetAiSkill(*AiPlayer1, *AiPlayer2);
    StartRoundCallback(true);
}

const AiBattleGameManager::TwoAiBattleParam* AiBattleGameManager::CurrentPair() const {
    // The index can run past the list, so callers have to expect null; they then skip their work
    // and leave the earlier values in place.
    if (MatchDataIndex < 0 || static_cast<size_t>(MatchDataIndex) >= AiDataList.size()) {
        return nullptr;
    }
    return &AiDataList[static_cast<size_t>(MatchDataIndex)];
}

void AiBattleGameManager::SetAiParams() {
    const TwoAiBattleParam* pair = CurrentPair();
    if (pair == nullptr) {
        Engine::Debug::LogError("[AiBattle] pair " + std::to_string(MatchDataIndex) + " is not in the list of " +
                                std::to_string(AiDataList.size()));
        return;
    }
    // The cast copies the AIParamModel part of the row. AIParams keeps the order of the pair, with
    // ai1 first, also in the game where the players swap sides.
    AIParams[0] = static_cast<const AIParamModel&>(pair->ai1);
    AIParams[1] = static_cast<const AIParamModel&>(pair->ai2);
    SetScoreData(pair->ai1, 0);
    SetScoreData(pair->ai2, 1);
}

void AiBattleGameManager::SetScoreData(const AISkillModel& row, int playerId) {
    // Both the match rules and the match simulator's rules keep score, so both need the row's
    // values. A player id without an entry in one of them is skipped for that one.
    for (Voru::Core::Rule::PlayerController* players :
         {&GameLogic->PlayerData, &physicsPredictionManager_->gameLogic->PlayerData}) {
        if (playerId < 0 || static_cast<size_t>(playerId) >= players->Players.size()) {
            continue;
        }
        auto& s = players->Players[static_cast<size_t>(playerId)].PlayerScoreData;
        s.basicScore = row.basicScore;
        s.eightBall = static_cast<float>(row.eightBall);
        s.bankShot = static_cast<float>(row.bankShot);
        s.kickShot = static_cast<float>(row.kickShot);
        s.comboShot = static_cast<float>(row.comboShot);
        s.caromShot = static_cast<float>(row.caromShot);
        s.kissShot = static_cast<float>(row.kissShot);
        // The row holds the pocket factors in thousandths, so 1500 becomes 1.5. Dividing by a
        // float keeps the fraction.
        s.cornerPocket = static_cast<float>(row.cornerPocket) / 1000.0f;
        s.sidePocket = static_cast<float>(row.sidePocket) / 1000.0f;
        s.rating = static_cast<float>(row.rating);
    }
}

void AiBattleGameManager::SetAiSkill(EightBallAI& p1, EightBallAI& p2) {
    const TwoAiBattleParam* pair = CurrentPair();
    if (pair == nullptr) {
        return;
    }
    const auto apply = [](EightBallAI& p, const AISkillModel& row) {
        // The row is applied first, and the limits are then read back from the player's own
        // aiRealSkillParam. A player without that object keeps just the row's attributes.
        p.SetAIBattleAttribute(row);
        if (const auto* r = p.aiRealSkillParam.get()) {
            p.SetAiOnlineAttribute(r->MaxPower, r->MaxSpin, r->MaxTrajectoryInk, r->MaxDevitaionAngle,
                                   r->DeviationCycleTime);
        }
    };
    apply(p1, pair->ai1);
    apply(p2, pair->ai2);
}

// ---- Rounds ------------------------------------------------------------------------------------

void AiBattleGameManager::StartRound(bool isFirstRound) {
    if (isFirstRound) {
        // Chooses what a new game plays. In UpdateErrScore the flag alternates: pair 0 opens with
        // HasChange false, the next game comes through the other branch with the sides swapped and
        // sets it to true, and the game after that moves on to pair 1 and sets it back to false.
        // In the other modes it stays true, so each game takes the next pair.
        if (HasChange) {
            HasChange = battleMode != AIBattleMatchMode::UpdateErrScore;
            MatchDataIndex += 1;
            SetAiParams();
            AiPlayer1->Init(false, AIParams[0]);
            AiPlayer2->Init(false, AIParams[1]);
            SetAiSkill(*AiPlayer1, *AiPlayer2);
        } else {
            HasChange = true;
            // Swaps the sides: the first player gets ai2's parameters and the second ai1's.
            // Passing the players to SetAiSkill in crossed order puts the skill rows on the same
            // sides, since that function gives ai1's row to its first argument.
            AiPlayer1->Init(false, AIParams[1]);
            AiPlayer2->Init(false, AIParams[0]);
            SetAiSkill(*AiPlayer2, *AiPlayer1);
        }
    }
    StartRoundCallback(isFirstRound);
}

void AiBattleGameManager::StartRoundCallback(bool isFirstRound) {
    _isFirstRound = isFirstRound;
    BaseVoruGameManager::StartRound(isFirstRound);
    auto& simLogic = *physicsPredictionManager_->gameLogic;
    if (isFirstRound) {
        Engine::Debug::Log("[AiBattle] begin game " + std::to_string(MatchDataIndex) + "/" +
                           std::to_string(AiDataList.size()));
        GameLogic->ChoosePocketMode = 0;
        simLogic.ChoosePocketMode = 0;
        // Everything counted per game starts over here, in a new pair as well as in a replay, so
        // nothing of an aborted game reaches the next report.
        logInfo = PhyLogListInfo{};
        _totalTime = {};
        _maxTime = {};
        _shotCount = {};
        _foul = {};
        _inPocketCount = {};
        turnCount1 = turnCount2 = 1;
        _isStartShotContinue = true;
        Voru::Core::AI::AIBase::TestEvaluateCount = 0;
        CalculateAICount = 0;
        NormalSolverCount = 0;
        GameLogic->RoundId = simLogic.RoundId = 0;
        GameLogic->TurnCount = simLogic.TurnCount = 1;
        inPocketTurnArr.fill(-1);
        shotsThisGame_ = 0;
    } else {
        // Counts the opening visit when the breaker keeps the table; later visits are counted in
        // ChangeTurn. If player 0 pots on the break and then misses, the count goes from {0, 0} to
        // {1, 0} here and to {1, 1} at the change of turn.
        if (_isStartShotContinue) {
            _isStartShotContinue = false;
            _shotCount[GameLogic->TurnId != 0 ? 1 : 0] += 1;
        }
        // Both rule objects count rounds in step. turnCount1 and turnCount2 count the rounds of
        // each player and start at 1, so when the break passes the table on, player 1's first shot
        // is played with turnCount2 at 2.
        GameLogic->RoundId += 1;
        simLogic.RoundId += 1;
        (GameLogic->TurnId != 0 ? turnCount2 : turnCount1) += 1;
    }
    if (!InTestMatch()) {
        return;
    }
    // On the opening round the search is started here. For later rounds OnEndShot has already
    // started it before calling StartRound, so they only need the permission to shoot below.
    if (isFirstRound) {
        ShotData.is_free = 1;
        InitShotLogRoundData();
        InitShotLogMatchData();
        StartCalculateAi(GameLogic->TurnId);
    }
    AllowStartAiShot();
}

void AiBattleGameManager::StartCalculateAi(int turnId) {
    EightBallAI* player = PlayerAt(turnId);
    // A search that is still running is left alone. Starting over would reset the stopwatch and
    // count the same search twice.
    if (player == nullptr || player->Caluculating) {
        return;
    }
    // Taken before the search starts, so that work done inside CalculateAI itself is part of the
    // time that OnEndShot measures.
    stopwatchStart_ = Engine::Time::realtimeSinceStartup();
    player->CalculateAI();
    CalculateAICount += 1;
}

void AiBattleGameManager::AllowStartAiShot() {
    BaseVoruGameManager::AllowStartAiShot();
    if (EightBallAI* player = PlayerAt(GameLogic->TurnId)) {
        player->StartAIShot();
    }
}

void AiBattleGameManager::ChangeTurn() {
    BaseVoruGameManager::ChangeTurn();
    // TurnId is read after the base call, so the visit goes to the player who holds the table from
    // then on. Clearing the flag stops the next round from counting that visit again.
    _shotCount[GameLogic->TurnId != 0 ? 1 : 0] += 1;
    _isStartShotContinue = false;
}

void AiBattleGameManager::OnOutOfTime() {
    BaseVoruGameManager::OnOutOfTime();
    ChangeTurn();
}

// ---- Shot events from the match simulator ---------------------------------------------------------

void AiBattleGameManager::OnPhyBallHitBoundary(const BallListener& ball, int boundaryId, bool /*inMove*/) {
    // The events of a shot are only collected by the rules here; their meaning is decided when
    // OnEndShot asks for the verdict.
    GameLogic->OnBallHitBoundary(ball, boundaryId);
}

void AiBattleGameManager::OnPhyBallHitInBoundary(const BallListener& ball, int boundaryId, bool /*inMove*/) {
    GameLogic->OnBallHitInBoundary(ball, boundaryId);
}

void AiBattleGameManager::OnPhyBallHitCorner(const BallListener& ball, int cornerId, bool /*inMove*/) {
    GameLogic->OnBallHitCorner(ball, cornerId);
}

void AiBattleGameManager::OnPhyBallHitBall(const BallListener& ball, const BallListener& hitBall, bool inMove) {
    // Contacts reported with inMove false are not passed on, so they play no part in the verdict.
    if (inMove) {
        GameLogic->OnBallHitBall(ball, hitBall);
    }
}

void AiBattleGameManager::OnPhyBallInPocket(const BallListener& ball, const PocketListener* pocket, bool /*inMove*/) {
    const int shooter = GameLogic->TurnId != 0 ? 1 : 0;
    if (ball.ID >= 0 && ball.ID < static_cast<int>(inPocketTurnArr.size())) {
        // Stores the shooter's own round number, not the shared one. A ball that player 0 pots in
        // the third round of player 0 is stored as 3, whatever the opponent has played in between.
        // RecordInHoleRoundData works from these numbers.
        inPocketTurnArr[static_cast<size_t>(ball.ID)] = shooter == 0 ? turnCount1 : turnCount2;
    }
    _inPocketCount[static_cast<size_t>(shooter)] += 1;
    const int pocketId = pocket != nullptr ? pocket->id : -1;
    // The list covers the current shot and takes in the cue ball too. OnEndShot copies it into the
    // shot report and then empties it.
    shotPots_.emplace_back(ball.ID, pocketId);
    bool cueBallInPocket = false;
    GameLogic->OnBallInPocket(ball, pocketId, cueBallInPocket);
    // The cue ball belongs to neither group, so pocketing it leaves the players' remaining balls
    // unchanged. For other balls the refresh comes after the rules have handled the pocketing, so
    // that it uses the group state they leave behind.
    if (ball.ID != 0) {
        UpdateActiveBalls();
    }
}

void AiBattleGameManager::UpdateActiveBalls() {
    std::vector<BallListener*> simBalls;
    for (auto& b : physicsPredictionManager_->ballsListener) {
        // The players receive the match simulator's own balls, not copies of them, so their lists
        // refer to objects that the simulator owns.
        simBalls.push_back(b.get());
    }
    for (auto& player : GameLogic->PlayerData.Players) {
        player.SetActiveBalls(simBalls, GameLogic->GameState.playersHasBallType);
    }
}

// ---- The shot log and the records -----------------------------------------------------------------

void AiBattleGameManager::AppendShotLog(std::span<BallListener* const> shotBalls, float I, float x, float z, float phi,
                                        float2 cue, float deviation, std::int64_t randSeed) {
    // The log grows by one entry per shot and is replaced at the start of each game. Its last
    // entry gives the shot report the cue ball's starting place, and the whole log is digested
    // when a game runs too long.
    if (!logInfo) {
        logInfo = PhyLogListInfo{};
    }
    const std::vector<BallListener*> list(shotBalls.begin(), shotBalls.end());
    logInfo->data.emplace_back(list, I, x, z, phi, cue.x, cue.y, deviation, randSeed, std::string{});
}

void AiBattleGameManager::SetLogShotParam(float pivotx, float pivotz, float power, float deviation, float x, float z) {
    AiBattleRecords::LogShot(ShotData, pivotx, pivotz, power, deviation, x, z);
}

void AiBattleGameManager::InitShotLogRoundData() {
    const TwoAiBattleParam* pair = CurrentPair();
    if (pair == nullptr) {
        return;
    }
    // The row of the player at the table is written as the shooter's side, so this has to run
    // after the turn has changed. With TurnId 1, ai2 is the shooter and ai1 the opponent.
    const bool first = GameLogic->TurnId == 0;
    const AISkillModel& shooter = first ? pair->ai1 : pair->ai2;
    const AISkillModel& other = first ? pair->ai2 : pair->ai1;
    AiBattleRecords::CopyRows(ShotData, shooter, other);
    ShotData.turn_count = physicsPredictionManager_->gameLogic->TurnCount;
    if (battleMode == AIBattleMatchMode::SelfBattleScore) {
        ShotData.roomId = shooter.battleId;
    } else if (battleMode == AIBattleMatchMode::RandomTwoAiScore) {
        ShotData.roomId = shooter.roomId;
    }
}

void AiBattleGameManager::InitShotLogMatchData() {
    const TwoAiBattleParam* pair = CurrentPair();
    if (pair == nullptr) {
        return;
    }
    // Makes one record per player, each seen from that player's side, so the second is the mirror
    // image of the first.
    for (int i = 0; i < 2; ++i) {
        const AISkillModel& self = i == 0 ? pair->ai1 : pair->ai2;
        const AISkillModel& other = i == 0 ? pair->ai2 : pair->ai1;
        AiBattleBlogMatchData& m = MatchDatas[static_cast<size_t>(i)];
        AiBattleRecords::CopyRows(m, self, other);
        m.total_turn = physicsPredictionManager_->gameLogic->TurnCount;
        if (battleMode == AIBattleMatchMode::SelfBattleScore) {
            m.roomId = self.battleId;
        } else if (battleMode == AIBattleMatchMode::RandomTwoAiScore) {
            m.roomId = self.roomId;
        }
    }
}

void AiBattleGameManager::RecordRoomParams(const std::string& strError) {
    AppendToDataFile("AIRoomParam.txt",
                     AiBattleRecords::RoomParamsText(AIParams[0], AIParams[1], startRandSeed, strError) + "\n");
}

void AiBattleGameManager::RecordInHoleRoundData() {
    const int turn = GameLogic->TurnId;
    if (turn < 0 || static_cast<size_t>(turn) >= GameLogic->PlayerData.Players.size()) {
        return;
    }
    // Collects the group of the player at the table with the black at the end: balls 1 to 7 and 8
    // for solids, 9 to 15 and 8 otherwise. The rules' ball states are read here, so this has to
    // run before a new rack resets them.
    const bool solids = GameLogic->PlayerData.Players[static_cast<size_t>(turn)].IsSolids();
    std::vector<AiBattleRecords::HoleBall> group;
    const auto add = [&](int id) {
        const auto& state = GameLogic->BallsState[static_cast<size_t>(id)];
        group.push_back({id, state.InPocket >= 0, state.HoleRound});
    };
    for (int id = solids ? 1 : 9; id <= (solids ? 7 : 15); ++id) {
        add(id);
    }
    add(8);
    const auto values = AiBattleRecords::HoleRounds(group, inPocketTurnArr);
    // Without a result neither averages file is touched. With one, the two files are updated
    // independently, so a failure on the first does not hold back the second.
    if (!values) {
        return;
    }
    std::string error;
    if (!AveragesFile::Add(DataFile("AIHoleRoundResult.txt"), values->result, error)) {
        Engine::Debug::LogError("[AiBattle] " + error);
    }
    if (!AveragesFile::Add(DataFile("AIHoleRoundIndex.txt"), values->index, error)) {
        Engine::Debug::LogError("[AiBattle] " + error);
    }
}

// ---- End of a shot ----------------------------------------------------------------------------------

void AiBattleGameManager::OnFinishedCalculateShot() {
    BaseVoruGameManager::OnFinishedCalculateShot();
    // The black goes back before the shot is judged, so that the overlap check, the verdict and
    // the next search already see it on the table.
    ResetBlackBall();
    OnPhyAllBallStop();
}

void AiBattleGameManager::ResetBlackBall() {
    auto& sim = *physicsPredictionManager_;
    // The black has index 8, so a list of eight balls or fewer has none to put back.
    if (!sim.gameState().ResetBlackBall || sim.ballsListener.size() <= 8) {
        return;
    }
    BallListener& black = *sim.ballsListener[8];
    bool ok = false;
    float3 pos;
    // The place is looked for from the foot spot among the balls still in play. When none is free
    // the black stays down and both rule objects keep it as pocketed.
    MathHelper::ReactivateBallInCube(*TableDataController_, P::BallRadius, AreaEnum::PermittedArea, ok, pos,
                                     TableDataController_->FootSpot, sim.NotInHoleBallsList, black.ID);
    if (!ok) {
        Engine::Debug::LogError("[AiBattle] no free place to put the black back");
        return;
    }
    black.PhysicsPosition = black.localPosition = float3{pos.x, 0.0f, pos.z};
    black.v = {};
    black.w = {};
    black.ballIsOut = false;
    black.IsInHoleing = false;
    black.pocket = nullptr;
    black.pocketId = -1;
    // Both rule objects have to forget the pocketing, or one of them would still treat the black
    // as gone.
    GameLogic->BallsState[8].ReOpen();
    sim.gameLogic->BallsState[8].ReOpen();
}

void AiBattleGameManager::PlaceCueBallInHand() {
    // The cue ball in hand goes on the head spot (or the nearest free place); the
    // opponent's placement search moves it from there when it finds a better place.
    auto& sim = *physicsPredictionManager_;
    BallListener& cue = *sim.ballsListener[0];
    // A foul can give ball in hand while the cue ball is still on the table; it then stays where
    // it stopped.
    if (!cue.ballIsOut) {
        return;
    }
    bool ok = false;
    float3 pos;
    MathHelper::ReactivateBallInCube(*TableDataController_, P::BallRadius, AreaEnum::PermittedArea, ok, pos,
                                     TableDataController_->HeadSpot, sim.NotInHoleBallsList, 0);
    cue.PhysicsPosition = cue.localPosition = float3{pos.x, 0.0f, pos.z};
    cue.v = {};
    cue.w = {};
    cue.ballIsOut = false;
    cue.IsInHoleing = false;
    cue.pocket = nullptr;
    cue.pocketId = -1;
}

void AiBattleGameManager::OnPhyAllBallStop() {
    BaseVoruGameManager::OnPhyAllBallStop();
    // A break in the study has no shooter and no verdict, so it is scored by its own handler and
    // the game handling below is left out.
    if (battleMode == AIBattleMatchMode::OpenTableScore) {
        EndOpenTable();
        return;
    }
    OnEndShot();
}

void AiBattleGameManager::OnEndShot() {
    auto& sim = *physicsPredictionManager_;
    // Taken once at the top, because ChangeTurn further down alters TurnId while the records still
    // belong to the player who shot.
    const int shooter = GameLogic->TurnId != 0 ? 1 : 0;
    shotsThisGame_ += 1;

    // 1. Thinking time.
    const float ms = (Engine::Time::realtimeSinceStartup() - stopwatchStart_) * 1000.0f;
    _totalTime[static_cast<size_t>(shooter)] += ms;
    _maxTime[static_cast<size_t>(shooter)] = std::max(_maxTime[static_cast<size_t>(shooter)], ms);

    // 2, 3. No ball may be off the table or inside another.
    std::vector<const BallListener*> onTable;
    for (const BallListener* b : sim.NotInHoleBallsList) {
        // A ball that the rules already hold as pocketed may still be in the simulator's list.
        // Leaving it out keeps a ball that is in a pocket from being reported as off the table.
        const bool ruled = static_cast<size_t>(b->ID) < GameLogic->BallsState.size() &&
                           GameLogic->BallsState[static_cast<size_t>(b->ID)].InPocket >= 0;
        if (!ruled && !b->ballIsOut) {
            onTable.push_back(b);
        }
    }
    bool outOfTable = false;
    for (const BallListener* b : onTable) {
        if (!MathHelper::PointInSpace(*TableDataController_, b->PhysicsPosition, AreaEnum::TableArea)) {
            RecordRoomParams("[BallCheck] Ball " + std::to_string(b->ID) +
                             " is out of table!  Physics Position:" + F7(b->PhysicsPosition));
            outOfTable = true;
            break;
        }
    }
    bool embedded = false;
    // Squared distances are compared, which saves the square root. The small margin lets touching
    // balls pass: with a radius of 0.5 the limit is 1, so a squared distance of 0.999995 is
    // accepted and 0.9999 counts as an overlap.
    const float d2 = (2.0f * P::BallRadius) * (2.0f * P::BallRadius);
    for (size_t i = 0; i < onTable.size() && !embedded; ++i) {
        for (size_t j = i + 1; j < onTable.size() && !embedded; ++j) {
            const float3 a = onTable[i]->PhysicsPosition;
            const float3 b = onTable[j]->PhysicsPosition;
            const float dx = a.x - b.x;
            const float dy = a.y - b.y;
            const float dz = a.z - b.z;
            const float dis = dx * dx + dy * dy + dz * dz;
            if (dis + 1e-5f < d2) {
                RecordRoomParams("[BallCheck] Ball " + std::to_string(onTable[i]->ID) + " & " +
                                 std::to_string(onTable[j]->ID) + " is embedded!  Pos1:" + F7(a) + "Pos2:" + F7(b) +
                                 " dis: " + std::to_string(dis) + " d2: " + std::to_string(d2));
                embedded = true;
            }
        }
    }

    // 4, 5. The rules' verdict; the fouls. The players' balls are refreshed first: at a
    // pocketing the simulator has not yet taken the ball off the table.
    UpdateActiveBalls();
    const bool over = GameLogic->OnAllBallStop();
    const auto& state = GameLogic->GameState;
    const Voru::Core::Rule::PlayerGameData* winner = GameLogic->PlayerData.GetWinner();
    // A shot counts as a foul when it gives ball in hand outside the opening round, or when it
    // ends the game without the shooter winning, as when the black is lost on a foul.
    if ((state.cueBallInHand && !_isFirstRound) || (over && (winner == nullptr || winner->PlayerId != shooter))) {
        _foul[static_cast<size_t>(shooter)] += 1;
    }

    if (onShot) {
        ShotReport r;
        r.number = shotsThisGame_;
        r.shooter = shooter;
        r.inHand = ShotData.is_free != 0;
        if (logInfo && !logInfo->data.empty()) {
            for (const auto& b : logInfo->data.back().ballList) {
                if (b.ID == 0) {
                    r.cueBall = float3{b.pos.x, b.pos.y, b.pos.z};
                }
            }
        }
        r.power = ShotData.power;
        r.direction = ShotData.direction;
        r.tipX = ShotData.side_spin;
        r.tipZ = ShotData.top_back_spin;
        r.deviation = ShotData.deviation;
        r.pots = shotPots_;
        r.foulReason = state.foulReason;
        r.over = over;
        // The turn has not changed yet at this point, so the next shooter is worked out from the
        // verdict: if player 0 has to give up the table, 1 - 0 gives player 1.
        r.nextShooter = state.needToChangeTurn ? 1 - shooter : shooter;
        r.groups = state.playersHasBallType;
        const auto* p0 = GameLogic->PlayerData.MainPlayer();
        r.player0Solids = p0 != nullptr && p0->IsSolids();
        onShot(r);
    }
    // Emptied whether or not anyone listens, or the pots of this shot would show up in the report
    // of the next one.
    shotPots_.clear();

    const bool checked = !outOfTable && !embedded;
    const int shots = _shotCount[0] + _shotCount[1];
    const auto updateShotRecord = [&] {
        const TwoAiBattleParam* pair = CurrentPair();
        ShotData.current_score = GameLogic->PlayerData.Players.size() > static_cast<size_t>(shooter)
                                     ? GameLogic->PlayerData.Players[static_cast<size_t>(shooter)].PlayerScore
                                     : 0;
        if (pair != nullptr) {
            ShotData.stage_self = shooter == 0 ? pair->ai1.stage : pair->ai2.stage;
            ShotData.stage_opponent = shooter == 0 ? pair->ai2.stage : pair->ai1.stage;
        }
        ShotData.turn_count = sim.gameLogic->TurnCount;
    };
    // The limit is tested before the verdict is acted on, so a game whose fiftieth shot decides it
    // is replayed as well.
    if (shots >= MaxShots || shotsThisGame_ >= MaxShots) {
        // 9. Too long: logged with the shot log's digest, and replayed.
        GameLogic->GameState.gameIsComplete = true;
        const std::string md5 = Velmo::Core::Tools::Digest::Md5Hex(logInfo ? logInfo->ToJson() : std::string{});
        const AiBattleInfo info(AIParams[0].id, AIParams[1].id, AIParams[0].id, AIParams[1].id, startRandSeed, md5);
        AppendToDataFile("AITestErrorInfo.txt", info.ToJson() + "\n");
        if (onAbort) {
            onAbort("not decided after " + std::to_string(MaxShots) + " shots");
        }
        // The restart racks the balls and may begin the next game before it returns, so nothing
        // below may run on the old game's state.
        ReStartGameWithRepeat(true);
        return;
    }
    if (!checked) {
        // 8. A broken table: the same pair again.
        GameLogic->GameState.gameIsComplete = true;
        const char* text = outOfTable ? "[AiBattle] Abort with Out Of Table" : "[AiBattle] Abort Embedded";
        Engine::Debug::Log(text);
        if (onAbort) {
            onAbort(outOfTable ? "a ball left the table" : "two balls overlap");
        }
        ReStartGameWithRepeat(true);
        return;
    }
    if (over) {
        // 7. Won.
        RecordInHoleRoundData();
        updateShotRecord();
        CompleteGame();
        return;
    }
    // 6. The next round.
    updateShotRecord();
    // The turn changes first, because the shot record and the search below both go by TurnId. The
    // state is reset only after this flag has been read, since state refers to the rules' live
    // object and not to a copy.
    if (state.needToChangeTurn) {
        ChangeTurn();
    }
    InitShotLogRoundData();
    ShotData.is_free = sim.gameState().cueBallInHand ? 1 : 0;
    if (sim.gameState().cueBallInHand) {
        // The cue ball has to be back on the table before the search starts, as the search plans
        // from the simulator's positions.
        PlaceCueBallInHand();
    }
    GameLogic->ResetState();
    StartCalculateAi(GameLogic->TurnId);
    StartRound(false);
}

// ---- Games ------------------------------------------------------------------------------------------

void AiBattleGameManager::ReportGame(bool decided) {
    // Counted even when nobody listens, so the game numbers stay right for a listener that is
    // attached later.
    gamesEnded_ += 1;
    if (!onGame) {
        return;
    }
    GameReport r;
    r.game = gamesEnded_;
    r.decided = decided;
    if (decided) {
        if (const auto* w = GameLogic->PlayerData.GetWinner()) {
            r.winner = w->PlayerId;
        }
        // TurnId still names the last shooter, because a finished game returns from OnEndShot
        // before the turn changes. A winner who is not the last shooter won through the opponent's
        // shot.
        r.winnerPottedBlack = r.winner == GameLogic->TurnId;
    }
    r.shots = shotsThisGame_;
    r.visits = _shotCount;
    r.pots = _inPocketCount;
    r.fouls = _foul;
    r.startRandSeed = startRandSeed;
    r.rack = BallOrder;
    r.aborts = replays_;
    r.player1 = AIParams[0];
    r.player2 = AIParams[1];
    onGame(r);
}

void AiBattleGameManager::CompleteGame() {
    BaseVoruGameManager::CompleteGame();
    GameLogic->GameState.gameIsComplete = true;
    // NeedMySql: the test-result database helper is a no-op on this platform.
    if (battleMode != AIBattleMatchMode::UpdateErrScore) {
        const auto* w = GameLogic->PlayerData.GetWinner();
        const bool firstWon = w != nullptr && w->PlayerId == 0;
        MatchDatas[0].result = firstWon ? 1 : 0;
        MatchDatas[1].result = firstWon ? 0 : 1;
        const auto& players = physicsPredictionManager_->gameLogic->PlayerData.Players;
        const int s0 = !players.empty() ? players[0].PlayerScore : 0;
        const int s1 = players.size() > 1 ? players[1].PlayerScore : 0;
        // The two records mirror each other: with scores of 40 and 25, the first holds 40 as its
        // own and 25 as the opponent's, and the second the reverse.
        MatchDatas[0].score_self = s0;
        MatchDatas[0].score_opponent = s1;
        MatchDatas[1].score_self = s1;
        MatchDatas[1].score_opponent = s0;
        if (const TwoAiBattleParam* pair = CurrentPair()) {
            MatchDatas[0].stage_self = MatchDatas[1].stage_opponent = pair->ai1.stage;
            MatchDatas[0].stage_opponent = MatchDatas[1].stage_self = pair->ai2.stage;
        }
        MatchDatas[0].first_hand = 1;
        MatchDatas[1].first_hand = 0;
        MatchDatas[0].total_turn = MatchDatas[1].total_turn = GameLogic->TurnCount;
    }
    // The report carries the number of replays, so the counter is cleared only afterwards.
    ReportGame(true);
    replays_ = 0;
    // These modes run on by themselves. In the others the finished game stays as it is until
    // ReStartGame is called from elsewhere.
    if (battleMode == AIBattleMatchMode::RandomTwoAiScore || battleMode == AIBattleMatchMode::OpenTableScore) {
        ReStartGame();
    }
}

void AiBattleGameManager::ReStartGame() {
    BaseVoruGameManager::ReStartGame();
    ReStartGameWithRepeat(false);
}

void AiBattleGameManager::NewRack() {
    // Also used for replays, so an aborted game comes back with a newly generated ball order and
    // new players, not with the same rack. The break goes to player 0 each time.
    SetStartBallPositions();
    GameLogic->ReOpenTable(false);
    SetTurn(0);
    InitManagers();
    InitPhyParams();
}

void AiBattleGameManager::ReStartGameWithRepeat(bool repeat) {
    TestCount += 1;
    if (repeat) {
        replays_ += 1;
        // A negative limit means replays without end. With a limit of 2, the first two aborts are
        // replayed; the third raises the counter to 3, is not replayed, and the pair is reported
        // as undecided with 2 aborts.
        if (ReplayLimit >= 0 && replays_ > ReplayLimit) {
            // The pair never finishes: counted undecided, and the series moves on.
            Engine::Debug::LogWarning("[AiBattle] pair " + std::to_string(MatchDataIndex) + " undecided after " +
                                      std::to_string(replays_) + " aborted games");
            replays_ -= 1;
            ReportGame(false);
            replays_ = 0;
            repeat = false;
        }
    }
    NewRack();
    // An aborted game is replayed before anything else, also on the last pair of a batch.
    const bool last = MatchDataIndex + 1 >= static_cast<int>(AiDataList.size());
    if (repeat) {
        AiPlayer1->Init(false, AIParams[0]);
        AiPlayer2->Init(false, AIParams[1]);
        SetAiSkill(*AiPlayer1, *AiPlayer2);
        StartRoundCallback(true);
    } else if (last && HasChange) {
        RequestAiDataFromServer();
    } else {
        StartRound(true);
    }
}

// ---- The break study --------------------------------------------------------------------------------

void AiBattleGameManager::FixStartBallPositionByLua() {
    if (battleMode != AIBattleMatchMode::OpenTableScore) {
        return;
    }
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    // Without a running script host, or without the function in it, the rack keeps the positions
    // it already has.
    if (host == nullptr || !host->HasInit) {
        return;
    }
    if (auto f = host->GetGameLuaFunction("LoaderUtils.FixBallPrecision")) {
        f->Call();
    }
}

void AiBattleGameManager::StartOpenTable() {
    using Voru::Core::Score::TableScoreStaticParams;
    FixStartBallPositionByLua();
    const int precision = TableScoreStaticParams::PrecisionParams;
    const auto seed = static_cast<std::int64_t>(static_cast<double>(Engine::Random::value()) * 1e9);
    const int force = Engine::Random::Range(2800, 3700);
    _tableScoreShotParams = {};
    // The record keeps its values as integers scaled by the precision, while the shot takes plain
    // numbers. A force of 3000 is stored as 3000 times the precision and divided back below, and
    // CueY equal to the precision stands for the 1 in the cue point.
    _tableScoreShotParams.I = force * precision;
    _tableScoreShotParams.CueY = precision;
    _tableScoreShotParams.RandSeed = seed;
    BallVoru::Mechanics::PhysicsManager* playback = GetPlayback();
    if (playback == nullptr) {
        Engine::Debug::LogError("[AiBattle] the break study has no playback component");
        return;
    }
    playback->StartPhyShot(static_cast<float>(_tableScoreShotParams.I) / static_cast<float>(precision), 0.0f, 0.0f,
                           0.0f, float2{0.0f, 1.0f}, 0.0f, seed);
}

void AiBattleGameManager::EndOpenTable() {
    std::string order;
    for (size_t i = 0; i < BallOrder.size(); ++i) {
        // Joins the ids in rack order, for example "3,1,2". This has to happen before NewRack
        // generates another order, or the score would be stored with the wrong rack.
        order += (i ? "," : "") + std::to_string(BallOrder[i]);
    }
    _tableScoreShotParams.BallOrderIndex = order;
    _tableScoreResult = _openTableScorer.EvaluateScore();
    const auto& r = _tableScoreResult;
    const auto& s = _tableScoreShotParams;
    const bool good = AiBattleRecords::IsGoodBreak(r);
    breaksShot_ += 1;
    if (good) {
        // OpenTableScoreNeedMySql: the database helper is a no-op on this platform.
        OpenTableScoreHttpHelper::UploadScoreRecord(
            s.I, s.X, s.Y, s.Phi, s.CueX, s.CueY, s.Deviation, s.RandSeed, r.BallInPocketCount, r.ScoreBall2PocketSolid,
            r.ScoreWhite2BallSolid, r.ScoreBall2PocketStripe, r.ScoreWhite2BallStripe, order,
            [](bool ok, const std::string& info) {
                if (!ok) {
                    Engine::Debug::LogError("[AiBattle] upload open table result False info " + info);
                }
            });
    }
    // The listener hears of every break, with a flag for the good ones, while the upload above is
    // limited to those.
    if (onBreak) {
        onBreak({s, r, good});
    }
    NewRack();
    // The study has no end condition of its own: each scored break sets up a new rack and fires
    // the next.
    StartOpenTable();
}

// ---- Frames and the end of the match ----------------------------------------------------------------

void AiBattleGameManager::OnUpdate(float deltaTime) {
    BaseVoruGameManager::OnUpdate(deltaTime);
    // Players replaced since the last frame are freed here, before the current ones run. A player
    // replaced during its own Update below moves to the list and lives on until the next frame, so
    // its call can return.
    retired_.clear();
    if (AiPlayer1) {
        AiPlayer1->Update();
    }
    if (AiPlayer2) {
        AiPlayer2->Update();
    }
}

void AiBattleGameManager::OnDisable() {
    BaseVoruGameManager::OnDisable();
    // The subscription goes first, so that no shot event can reach the end-of-shot handling once
    // the players are gone. Each player is then disabled before it is destroyed.
    UnsubscribePlayback();
    if (AiPlayer1) {
        AiPlayer1->OnDisable();
    }
    if (AiPlayer2) {
        AiPlayer2->OnDisable();
    }
    AiPlayer1.reset();
    AiPlayer2.reset();
    retired_.clear();
}
