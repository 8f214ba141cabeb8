/*
 * Supplies the challenge's rule object and its one player, and writes the marked ball ids into the
 * match's and the simulator's rules. The ids are not kept here, so a rule object created later
 * does not receive them from this code.
 */
#include "match/LuckyBoomChallengeGameManager.h"

#include "ai/LuckyBoomAI.h"
#include "match/detail/ManagerParts.h"

#include "rules/BallRuleHelper.h"
#include "rules/LuckyBoomChallengeGameLogic.h"
#include "simulation/PhysicsPredictionManager.h"

using Voru::Core::Rule::BallRuleHelper;
using Voru::Core::Rule::LuckyBoomChallengeGameLogic;

void LuckyBoomChallengeGameManager::InitGameLogic() {
    GameLogic = std::make_unique<LuckyBoomChallengeGameLogic>();
}

bool LuckyBoomChallengeGameManager::FindException(const BallListener& ball) {
    return BallRuleHelper::isCueBall(ball) || BallRuleHelper::isBarrierBall(ball);
}

void LuckyBoomChallengeGameManager::SetLuckyBoomBall(int lucky, int boom) {
    // A cast of a null pointer gives null, so a missing or different rule object is skipped below
    // while the other one still gets both ids.
    auto* match = dynamic_cast<LuckyBoomChallengeGameLogic*>(GameLogic.get());
    auto* sim = PhysicsPredictionManager();
    auto* predicted = sim != nullptr ? dynamic_cast<LuckyBoomChallengeGameLogic*>(sim->gameLogic.get()) : nullptr;
    for (auto* rules : {match, predicted}) {
        if (rules != nullptr) {
            rules->LuckyBallId = lucky;
        }
    }
    for (auto* rules : {match, predicted}) {
        if (rules != nullptr) {
            rules->BoomBallId = boom;
        }
    }
}

void LuckyBoomChallengeGameManager::InitAI() {
    // On false the method ends before AutoAimAI is assigned.
    if (!RetirePlayers()) {
        return;
    }
    AutoAimAI = MatchDetail::MakePlayer<Voru::Core::AI::LuckyBoomAI>(*this, NewAIListener());
}
