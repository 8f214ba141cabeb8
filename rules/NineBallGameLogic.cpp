#include "rules/NineBallGameLogic.h"

#include "rules/BallRuleHelper.h"
#include "rules/detail/RuleSetHelpers.h"

namespace Voru::Core::Rule {

namespace {
constexpr int kNineId = 9;
} // namespace

void NineBallGameLogic::SetSkillShotBallType(bool isAll, int ballId) {
    if (isAll) {
        IsAllBallNeedSkillShot = 1;
    } else if (ballId > 0) {
        IsAllBallNeedSkillShot = 0;
        NeedSkillShotBallId = ballId;
    }
}

void NineBallGameLogic::SetShotType(const std::vector<std::string>& typesInfo) {
    const std::vector<int> parsed = ParseScriptIntegers(typesInfo, "SetShotType");
    typeList.insert(typeList.end(), parsed.begin(), parsed.end());
}

int NineBallGameLogic::GetTargetBallId() const {
    for (size_t id = 1; id < BallsState.size(); ++id) {
        const BallStateData& b = BallsState[id];
        if (b.Type == BallType::Common && b.InPocket < 0) {
            return static_cast<int>(id);
        }
    }
    return NO_TARGET_BALL;
}

void NineBallGameLogic::OnCueBallHitBall(const BallListener& cueBall, const BallListener& hit) {
    EightBallGameState& gs = GameState;
    if (gs.cueBallHasHitSomeBall) {
        return;
    }
    gs.cueBallHasHitSomeBall = true;
    const BallListener& ball = Detail::StruckBall(cueBall, hit);
    SetObjectBall(ball);
    gs.cueBallHasHitRightBall = GetTargetBallId() == ball.ID;
    if (!gs.cueBallHasHitRightBall) {
        gs.cueBallInHand = true;
        gs.needToChangeTurn = true;
        AddFoulReason(FOUL_NOT_HIT_RIGHT_BALL);
    }
}

void NineBallGameLogic::OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) {
    BaseGameLogic::OnBallInPocket(ball, pocketId, cueBallInPocket);
    if (!BallRuleHelper::isCueBall(ball)) {
        GameState.hasRightBallInPocket = true;
    }
}

bool NineBallGameLogic::OnAllBallStop() {
    EightBallGameState& gs = GameState;
    BaseGameLogic::OnAllBallStop();
    bool gameIsEnd = DecideGameIsEnd();
    bool notFoul = gs.foulReason == 0;
    CheckShotType(notFoul);
    CheckBallsIsSkillshot();
    if (NeedReset) {
        gameIsEnd = DecideGameIsEnd();
        notFoul = gs.foulReason == 0;
    }
    if (NeedTableOpenReset) {
        gameIsEnd = false;
        notFoul = gs.foulReason == 0;
    }
    gs.tableIsOpened = false;
    CheckIsBreak();
    DecideWinner(gameIsEnd, notFoul);
    return gameIsEnd;
}

bool NineBallGameLogic::DecideGameIsEnd() {
    EightBallGameState& gs = GameState;
    const BallStateData* nine = Detail::RecordOrNull(BallsState, kNineId);
    if (nine == nullptr || nine->InPocket < 0) {
        return false;
    }
    if (IsFoulNineEndGame == 0 || gs.foulReason == 0) {
        gs.needToChangeTurn = false;
        return true;
    }
    gs.needToChangeTurn = true;
    gs.ResetBlackBall = true; // the driver puts the 9 back
    AddFoulReason(FOUL_BLACK_BALL_IN_POCKET);
    return false;
}

void NineBallGameLogic::CheckBallsIsSkillshot() {
    NeedReset = false;
    NeedTableOpenReset = false;
    if (IsAllBallNeedSkillShot == 1) {
        for (size_t id = 1; id < BallsState.size(); ++id) {
            if (IsPocketedThisShot(static_cast<int>(id))) {
                CheckBallIsSkillshot(static_cast<int>(id));
            }
        }
    } else if (NeedSkillShotBallId >= 1 && IsPocketedThisShot(NeedSkillShotBallId)) {
        CheckBallIsSkillshot(NeedSkillShotBallId);
    }
}

void NineBallGameLogic::CheckBallIsSkillshot(int ballId) {
    BallStateData* ball = Detail::RecordOrNull(BallsState, ballId);
    if (ball == nullptr) {
        return;
    }
    EightBallGameState& gs = GameState;
    const bool isNine = BallRuleHelper::isNineBall(*ball);
    if (gs.tableIsOpened) {
        // On the break a required kind is not asked for: the shot is made good, the 9 goes back.
        ball->ClearShotFlags();
        gs.needToChangeTurn = false;
        gs.hasRightBallInPocket = true;
        gs.cueBallInHand = false;
        gs.cleanShot = false;
        gs.multipot = false;
        if (isNine) {
            NeedTableOpenReset = true;
            gs.ResetBlackBall = true;
            gs.blackBallInPocketFoul = false;
            ball->InPocket = -1;
        }
        return;
    }
    if (CheckBallSkillShotById(ballId, typeList, true)) {
        return;
    }
    ball->ClearShotFlags();
    NeedReset = true;
    gs.needToChangeTurn = true;
    gs.hasRightBallInPocket = false;
    gs.cueBallInHand = true;
    gs.cleanShot = false;
    gs.multipot = false;
    if (isNine) {
        gs.ResetBlackBall = true;
        gs.blackBallInPocketFoul = true;
        ball->InPocket = -1; // so the repeated end test answers false
    }
    AddFoulReason(FOUL_BALL_IN__POCKET_WITHOUT_SKILL);
}

void NineBallGameLogic::DecideWinner(bool gameIsEnd, bool notFoul) {
    if (gameIsEnd) {
        Detail::SetMainPlayerWins(PlayerData, Detail::MainPlayerHasTurn(PlayerData) == notFoul);
    }
}

} // namespace Voru::Core::Rule
