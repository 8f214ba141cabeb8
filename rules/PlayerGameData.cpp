/*
 * Resets and copies a player's record and refills BallIds from the table. Both SetActiveBalls
 * overloads go through one template, which picks the balls by the static
 * PlayModeController::ruleType. The rule type, and for eight-ball the player's group too, must
 * therefore be set before a refill.
 */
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

namespace {

// BallIds refill over any list of balls indexed by id; ball(i) gives the i-th ball.
template <class BallAt>
void FillActiveBalls(PlayerGameData& player, size_t count, BallAt ball, bool hasType) {
    if (count == 0) {
        return;
    }
    // Cleared ahead of the switch, so ten-ball and the daily challenge end with an empty list, not
    // with the balls of an earlier refill.
    player.BallIds.clear();
    switch (PlayModeController::ruleType) {
    case RuleType::EightBall:
        for (size_t i = 0; i < count; ++i) {
            const auto& b = ball(i);
            if (!b.ballIsOut && PlayerGameData::PlayerHasSomeBallType(player, b)) {
                player.BallIds.push_back(b.ID);
            }
        }
        // A solids player whose group balls are all out gets [8] when hasType is true and an empty
        // list when it is false.
        if (hasType && player.BallIds.empty()) {
            player.BallIds.push_back(8);
        }
        break;
    case RuleType::NineBall:
    case RuleType::StarChallenge:
    case RuleType::LuckyBoomChallenge:
        // Index 0 is left out. With ids 0 to 9, no barriers, and balls 1 and 4 out, BallIds
        // becomes 2, 3, 5, 6, 7, 8, 9.
        for (size_t i = 1; i < count; ++i) {
            const auto& b = ball(i);
            if (!b.ballIsOut && !BallRuleHelper::isBarrierBall(b)) {
                player.BallIds.push_back(b.ID);
            }
        }
        break;
    case RuleType::TenBall:
    case RuleType::DailyChallenge:
        break;
    }
}

} // namespace

void PlayerGameData::SetActiveBalls(std::span<const Voru::Core::Physics::BallListener> balls, bool hasType) {
    FillActiveBalls(
        *this, balls.size(), [&](size_t i) -> const Physics::BallListener& { return balls[i]; }, hasType);
}

void PlayerGameData::SetActiveBalls(std::span<Voru::Core::Physics::BallListener* const> balls, bool hasType) {
    FillActiveBalls(
        *this, balls.size(), [&](size_t i) -> const Physics::BallListener& { return *balls[i]; }, hasType);
}

} // namespace Voru::Core::Rule
