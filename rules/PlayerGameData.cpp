#include "rules/PlayerGameData.h"

#include "rules/BallRuleHelper.h"
#include "rules/PlayModeController.h"

namespace Voru::Core::Rule {

void PlayerGameData::Init(int playerId) {
    PlayerId = playerId;
    IsBlack = false;
    IsCueBall = false;
    isStripes = true;
    BallIds.clear();
    PlayerScoreData = Rule::PlayerScoreData{};
    TargetPocketId = -1;
}

void PlayerGameData::OnDeactivate() {
    isStripes = true;
    IsWinner = false;
    MyTurn = false;
    IsBlack = false;
    IsCueBall = false;
    BallIds.clear();
    PlayerScoreData.Reset();
    TargetPocketId = -1;
}

void PlayerGameData::CopyFrom(const PlayerGameData& src) {
    isStripes = src.isStripes;
    IsBlack = src.IsBlack;
    IsCueBall = src.IsCueBall;
    IsWinner = src.IsWinner;
    MyTurn = src.MyTurn;
    BallIds = src.BallIds;
    PlayerScoreData.CopyFrom(src.PlayerScoreData);
    TargetPocketId = src.TargetPocketId;
}

bool PlayerGameData::PlayerHasSomeBallType(const PlayerGameData& player, const Physics::BallBase& ball) {
    return (player.IsSolids() && BallRuleHelper::isSolidsBall(ball)) ||
           (player.IsStripes() && BallRuleHelper::isStripesBall(ball));
}

void PlayerGameData::SetActiveBalls(std::span<const Voru::Core::Physics::BallListener> balls, bool hasType) {
    if (balls.empty()) {
        return;
    }
    BallIds.clear();
    switch (PlayModeController::ruleType) {
    case RuleType::EightBall:
        for (const auto& b : balls) {
            if (!b.ballIsOut && PlayerHasSomeBallType(*this, b)) {
                BallIds.push_back(b.ID);
            }
        }
        if (hasType && BallIds.empty()) {
            BallIds.push_back(8);
        }
        break;
    case RuleType::NineBall:
    case RuleType::StarChallenge:
    case RuleType::LuckyBoomChallenge:
        for (size_t i = 1; i < balls.size(); ++i) {
            if (!balls[i].ballIsOut && !BallRuleHelper::isBarrierBall(balls[i])) {
                BallIds.push_back(balls[i].ID);
            }
        }
        break;
    case RuleType::TenBall:
    case RuleType::DailyChallenge:
        break;
    }
}

} // namespace Voru::Core::Rule
