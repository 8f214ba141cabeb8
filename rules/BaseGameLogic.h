#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "physics/table/CornerListener.h"
#include "physics/table/PocketListener.h"
#include "platform/engine/LiveToken.h"
#include "rules/BallStateData.h"
#include "rules/EightBallGameState.h"
#include "rules/IGameLogic.h"
#include "rules/PlayerController.h"
#include "rules/ShotType.h"

namespace Voru::Core::Rule {

// The rule object: receives the contacts of one shot in order, keeps the per-ball
// records and the game state, and when all balls have stopped decides the fouls and
// the turn. It holds the rules common to every mode; each mode's rule set derives
// from it and replaces the virtual operations it judges differently.
//
// A simulator runs a private copy (Clone) of the live object. Everything is held by
// value except the table's pockets and cushion ends, which the table owns and every
// copy observes, so a copy is complete and judges the rest of a shot exactly as its
// original.
class BaseGameLogic : public IGameLogic {
public:
    using PocketListener = Voru::Core::Physics::PocketListener;
    using CornerListener = Voru::Core::Physics::CornerListener;

    // Foul codes: powers of ten, so each decimal digit of foulReason is one foul.
    static constexpr int FOUL_CUE_BALL_IN_HOLE = 1;
    static constexpr int FOUL_BREAK_FAIL = 10;
    static constexpr int FOUL_NO_HIT_CUSHION = 100;
    static constexpr int FOUL_NOT_HIT_RIGHT_BALL = 1000;
    static constexpr int FOUL_OUT_OF_TIME = 10000;
    static constexpr int FOUL_BLACK_BALL_IN_POCKET = 100000;
    static constexpr int FOUL_BALL_IN_INCORRECT_POCKET = 1000000;
    static constexpr int FOUL_BALL_IN__POCKET_WITHOUT_SKILL = 10000000;
    static constexpr int FOUL_OBJECT_BALL_IN_LOCK_POCKET = 100000000;
    static constexpr int FOUL_EIGHT_BALL_IN_LOCK_POCKET = 1000000000;

    // Shared by every rule object; written by the scripts.
    static inline bool AlwaysMyTurn = false;  // every turn change gives the turn to player 0
    static inline bool AutoAimSwitch = false; // read by the match manager
    static inline int BallCount = 16;
    static inline int CommonBallCount = 16;
    static inline int BarrierBallCount = 0;

    BaseGameLogic();
    ~BaseGameLogic() override = default;
    // Copies share the table (pockets, cushion ends) and own everything else.
    BaseGameLogic(const BaseGameLogic&) = default;
    BaseGameLogic& operator=(const BaseGameLogic&) = default;

    // A complete copy of the same rule set (the simulators' private rule objects).
    virtual std::unique_ptr<BaseGameLogic> Clone() const { return std::make_unique<BaseGameLogic>(*this); }

    int SkillShotVersion = 0; // shot-type rules version (0 = the first)
    int TurnId = 0;           // index of the player whose turn it is
    bool NeedAddScore = false;
    int RoundId = 0;   // number of the current shot in the game, advanced by the driver
    int TurnCount = 0; // turn changes so far
    PlayerController PlayerData;
    EightBallGameState GameState;
    std::vector<BallStateData> BallsState; // indexed by ball id
    int MaxPocketCount = 6;
    // The table's pockets and cushion ends (owned by the table, indexed by id).
    std::span<const PocketListener> PocketListeners;
    std::span<const CornerListener> CornerListeners;
    int ChoosePocketMode = 0; // 0 off; else the black must fall in the called pocket; 2 own balls too
    std::vector<int> LockPocketIndex;
    std::vector<int> ballInLockPocket; // balls that fell into a locked pocket since the locks were set

    virtual void InitPockets(std::span<const PocketListener> pockets);
    virtual void InitCorners(std::span<const CornerListener> cornerList);

    // New rack; with isInit the ball records are created first.
    void ReOpenTable(bool isInit);
    // Before every simulated or played shot.
    void ResetGameAndBallState();
    void ResetState() override;

    // Contacts.
    void OnBallHitBoundary(const BallListener& ball, int boundaryId) override;
    void OnBallHitCorner(const BallListener& ball, int cornerId) override;
    void OnBallHitInBoundary(const BallListener& ball, int inboundaryId) override;
    void OnBallHitCushion(const BallListener& ball, int boundaryId) override;
    void OnBallHitBall(const BallListener& ball1, const BallListener& ball2) override;
    virtual bool IsOneOfTwoBallIsCueball(const BallListener& ball1, const BallListener& ball2) const;
    virtual void SetObjectBall(const BallListener& ball);
    // Judges the first cue-ball contact; nothing in the base.
    void OnCueBallHitBall(const BallListener& cueBall, const BallListener& ball) override;
    void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) override;
    virtual bool IsNotPocketBoundary(int pocketId, int boundaryId) const;

    // The base part of the end-of-shot judgement; false (the base never ends a game).
    bool OnAllBallStop() override;
    virtual void CheckWeakBreakFoul();
    void CheckNotHitCushionFoul();
    void CheckNotHitRightBallFoul();
    void OnOutOfTime() override;

    void SetTurn(int turnId) override;
    void ChangeTurn() override;
    // Adds a foul code once; a code already in foulReason is not added again.
    virtual void AddFoulReason(int type);
    virtual bool ChooseBlackBallTargetPocket() const;
    virtual bool CheckWhiteBallHasKissBoundary(const BallStateData& whiteBallData) const;

    // Locked pockets: the ids parsed from the script table's element texts replace the
    // locks and forget the balls in them. A bad text changes nothing (see ParseScriptIntegers).
    void SetFourPocket(const std::vector<std::string>& pocketInfo);
    // The integers of a script table's element texts, in order; empty texts are skipped.
    // Every other text must be a whole 32-bit integer (surrounding blanks and a sign
    // allowed), else std::invalid_argument naming the operation and the element.
    static std::vector<int> ParseScriptIntegers(const std::vector<std::string>& texts, std::string_view operation);
    void CheckBallsIsFourPocket(const BallListener& ball, int pocketId);

    bool HasKickShot() const;
    bool HasBankShot() const;
    bool HasComboShot() const;
    bool HasCaromShot() const;
    bool HasKissShot() const;

    void ChangeTurnWhenNotInHole();
    void CheckIsBreak();

    // Shot-type classification of the balls pocketed this shot; the rule set's switches
    // are the ShotType* hooks below.
    void CheckShotType(bool notFoul);
    // True at the first code of the list that the ball's plain flags satisfy. Code −1
    // (any kind) counts only with anyKindCode (nine-ball).
    bool CheckBallSkillShotById(int ballId, const std::vector<int>& list, bool anyKindCode = false) const;

    // The ball fell in the shot being judged.
    bool IsPocketedThisShot(int ballId) const;

protected:
    // Whether a pocketed ball is classified. Base: not a barrier ball, not the break,
    // and a foul-free shot unless SkillShotVersion > 0 (the nine-ball gate).
    virtual bool ShotTypeGate(const BallStateData& ball, bool notFoul) const;
    // Value of the plain flag of a kind found. Base: notFoul.
    virtual bool ShotTypePlainFlag(bool notFoul) const { return notFoul; }
    // Whether cleanShot and multipot are decided. Base: only for a foul-free shot.
    virtual bool ShotTypeDecidesCleanShot(bool notFoul) const { return notFoul; }
    // Called for every kind found on a ball, kicks once per cushion (eight-ball scores here).
    virtual void OnShotTypeFound(const BallStateData& /*ball*/, ShotType /*kind*/, bool /*notFoul*/) {}

    BallStateData& Record(const Physics::BallBase& ball);
    const PlayerGameData* CurrentPlayer() const { return PlayerData.CurrentPlayer(); }

public:
    // Scripts keep rule objects that their simulator replaces (Init): they watch this.
    Engine::LiveToken liveToken;
};

} // namespace Voru::Core::Rule
