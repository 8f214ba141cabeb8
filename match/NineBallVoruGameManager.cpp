/*
 * Fits nine-ball into the inherited match flow by replacing the rack, the rule object, the ball
 * exceptions and the players. The rack order and the diamond table go by the same slot index, so
 * their entries must stay in step. Rule variants pass through one helper to the rule objects
 * present at the time of the call and are not stored here, so they must be set after those objects
 * exist.
 */
#include "match/NineBallVoruGameManager.h"

#include "ai/NineBallAI.h"
#include "match/detail/ManagerParts.h"
#include "playback/Ball.h"
#include "rules/BallRuleHelper.h"
#include "rules/NineBallGameLogic.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

using Voru::Core::Rule::BallRuleHelper;
using Voru::Core::Rule::NineBallGameLogic;

// Rows hold 1, 2, 3, 2 and 1 balls. Neighbours in a row are two half-columns apart, so the next
// row's balls sit between them. Index 4, {2, 0}, is the centre.
const Engine::float2 NineBallVoruGameManager::DiamondSlots[DiamondSlotCount] = {
    {0, 0}, {1, -1}, {1, 1}, {2, -2}, {2, 0}, {2, 2}, {3, -1}, {3, 1}, {4, 0},
};

void NineBallVoruGameManager::InitStartBallParamsArray() {
    MatchDetail::SizeStartArraysByViews(*this);
}

std::vector<int> NineBallVoruGameManager::GenerateRamdomBallArray() {
    std::vector<int> buffer{2, 3, 4, 5, 6, 7, 8};
    Shuffle(buffer);
    std::vector<int> rack(DiamondSlotCount, 0);
    size_t next = 0;
    for (int slot = 0; slot < DiamondSlotCount; ++slot) {
        // next moves on only for the seven slots other than 0 and 4, which uses up the buffer
        // exactly. A shuffle of 5, 2, 8, 3, 7, 4, 6 gives the rack 1, 5, 2, 8, 9, 3, 7, 4, 6.
        rack[static_cast<size_t>(slot)] = slot == 0 ? 1 : slot == 4 ? 9 : buffer[next++];
    }
    return rack;
}

void NineBallVoruGameManager::SetStartBallTriangleDataFromNetwork() {
    SetStartBallTriangleDataFromSlots(DiamondSlots);
}

void NineBallVoruGameManager::InitGameLogic() {
    GameLogic = std::make_unique<NineBallGameLogic>();
}

void NineBallVoruGameManager::InitBallType() {
    AssignBallTypes();
}

bool NineBallVoruGameManager::FindException(const BallListener& ball) {
    if (BallRuleHelper::isCueBall(ball) || BallRuleHelper::isBarrierBall(ball)) {
        return true;
    }
    const auto* rules = dynamic_cast<const NineBallGameLogic*>(GameLogic.get());
    // Without nine-ball rules every ball is an exception. With target 3, ball 3 gives false and
    // ball 5 gives true.
    return rules == nullptr || ball.ID != rules->GetTargetBallId();
}

void NineBallVoruGameManager::ResetNineBall() {
    ResetBlackBallOf(9);
}

template <class F>
void NineBallVoruGameManager::ForEachNineBallRules(F&& f) {
    for (Voru::Core::Rule::BaseGameLogic* rules : MatchDetail::AllRuleObjects(*this)) {
        // The cast passes over null entries and rule objects of another type, so f always gets a
        // live nine-ball object.
        if (auto* nine = dynamic_cast<NineBallGameLogic*>(rules)) {
            f(*nine);
        }
    }
}

void NineBallVoruGameManager::SetFoulNineBallMode(int mode) {
    ForEachNineBallRules([mode](NineBallGameLogic& r) { r.IsFoulNineEndGame = mode; });
}

void NineBallVoruGameManager::SetSkillShotEndGame(bool isSkill) {
    ForEachNineBallRules([isSkill](NineBallGameLogic& r) { r.SetNineSkillShotEndGame(isSkill); });
}

void NineBallVoruGameManager::SetSkillShotBallType(bool isAll, int ballId) {
    ForEachNineBallRules([isAll, ballId](NineBallGameLogic& r) { r.SetSkillShotBallType(isAll, ballId); });
}

void NineBallVoruGameManager::SetShotType(const std::vector<std::string>& typesInfo) {
    ForEachNineBallRules([&typesInfo](NineBallGameLogic& r) { r.SetShotType(typesInfo); });
}

void NineBallVoruGameManager::InitAI() {
    if (!RetirePlayers()) {
        return;
    }
    AiManager = MatchDetail::MakePlayer<Voru::Core::AI::NineBallAI>(*this, NewAIListener());
    AutoAimAI = MatchDetail::MakePlayer<Voru::Core::AI::NineBallAI>(*this, NewAIListener());
}
