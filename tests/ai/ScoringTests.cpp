// Scores of simulated candidate shots: fouls, legal pots, the named pocket, the spread
// term, missions, the best-shot rule and the assistant's suggestions.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/AIParamHelper.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/BaseGameLogic.h"
#include "scenes/AiTable.h"

using Engine::float2;
using Engine::float3;
using Voru::App::AiTable;
using Voru::Core::AI::AIBase;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::ShotType;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// A straight pot into corner pocket 0 of the opponent's ball `id` (stripes), with a
// solid and a stripe far away: a hit above centre follows the ball in (a scratch), a
// centre hit stops short.
class Scoring : public ::testing::Test {
protected:
    static constexpr float Power = 1500.0f;
    static constexpr float Follow = 0.5f; // tip offsets in ball radii
    static constexpr float Centre = 0.0f;

    void Pot(int id, std::vector<std::pair<int, float3>> extra = {}) {
        const float3 A = table.scene.Table().PocketListeners[0].P24CenterPoint3;
        const float3 dir = Engine::normalizesafe(float3{-1.0f, 0.0f, 1.0f});
        ball = A + dir * 0.2f;
        cue = ball + dir * 0.2f;
        std::vector<std::pair<int, float3>> layout = {
            {0, cue}, {id, ball}, {12, {-0.5f, 0.0f, 0.3f}}, {1, {-0.5f, 0.0f, -0.2f}}};
        layout.insert(layout.end(), extra.begin(), extra.end());
        table.Place(layout, true);
        player = table.MakePlayer(row, {});
        player->RefreshTargets();
        player->InitTableEdges(); // a search builds it first
        player->WhiteBallPos = cue;
    }
    float Score(float tip, int ballId, int pocketId, float prior = 7.0f) {
        const float3 aim = ball - cue;
        return player->preScoreCalculate(prior, Power, 0.0f, tip, 0.0f, aim.z, aim.x, ballId, false, pocketId);
    }
    // The spread term of the far pair (stripe 12, solid 1) with the row's punch.
    float Spread() const {
        const float d2 = Engine::lengthsq(float3{-0.5f, 0.0f, 0.3f} - float3{-0.5f, 0.0f, -0.2f});
        return (std::sqrt(1.0f - d2) - 1.0f) * static_cast<float>(row.punch) * 5.0f;
    }

    Voru::Core::AI::AIParamModel row = [] {
        auto r = Voru::App::DefaultRow();
        r.evaluate = 1;
        return r;
    }();
    AiTable table{VORU_CONTENT_DIR};
    std::unique_ptr<AiTable::Player> player;
    float3 ball, cue;
};

} // namespace

TEST_F(Scoring, FoulsCostTwoHundredPerLevel) {
    // A scratch that also pots an own ball: foul 1, one own ball.
    Pot(9);
    EXPECT_EQ(Score(Follow, 9, 0), 7.0f - (200.0f + 0.0f - 1.0f) + 5.0f);
    EXPECT_TRUE(table.ai->gameState().cueBallInPocket);
    // The black potted by a foul (first contact the black) while on stripes: foul 2.
    Pot(8);
    EXPECT_EQ(Score(Centre, 8, 0), 7.0f - 400.0f);
    EXPECT_TRUE(table.ai->gameState().blackBallInPocketFoul);
}

TEST_F(Scoring, LegalPotScoresByPocketAndSpread) {
    Pot(9);
    EXPECT_EQ(Score(Centre, 9, 0), 7.0f + 100.0f - Spread());
    EXPECT_FALSE(table.ai->gameState().cueBallInPocket);
    // Another pocket named, or none, or no ball: a further -30.
    EXPECT_EQ(Score(Centre, 9, 5), 7.0f + 100.0f - Spread() - 30.0f);
    EXPECT_EQ(Score(Centre, 9, -1), 7.0f + 100.0f - Spread() - 30.0f);
    EXPECT_EQ(Score(Centre, -1, 0), 7.0f + 100.0f - Spread() - 30.0f);
    // The novice throw-away of this turn.
    player->IsFirstAI = true;
    EXPECT_EQ(Score(Centre, 9, 0), 7.0f + 100.0f - 200.0f - Spread());
    player->IsFirstAI = false;
    // A miss that fouls nothing keeps the prior.
    const float3 away{cue.x - 0.3f, 0.0f, cue.z};
    EXPECT_LT(player->preScoreCalculate(7.0f, Power, 0.0f, 0.0f, 0.0f, (away - cue).z, (away - cue).x, 9, false, 0),
              -100.0f); // no ball touched: a foul
}

TEST_F(Scoring, PositionLookAddsWhatIsLeft) {
    const int evaluateSwitch = P::AIEvaluateSwitch;
    P::AIEvaluateSwitch = 1;
    // A second stripe that stays potable from where the cue ball stops.
    row.evaluate = 3;
    Pot(9, {{13, {0.0f, 0.0f, -0.3f}}});
    const float withLook = Score(Centre, 9, 0);
    row.evaluate = 2;
    Pot(9, {{13, {0.0f, 0.0f, -0.3f}}});
    const float hitOnly = Score(Centre, 9, 0);
    row.evaluate = 1;
    Pot(9, {{13, {0.0f, 0.0f, -0.3f}}});
    const float none = Score(Centre, 9, 0);
    P::AIEvaluateSwitch = evaluateSwitch;
    EXPECT_EQ(hitOnly, none + 50.0f);
    EXPECT_GT(withLook, none + 100.0f);
    EXPECT_LE(withLook, none + 101.0f + 1e-4f);
}

TEST_F(Scoring, MissionsNeedThePocketAndEveryKind) {
    Pot(9);
    player->IsMissionRound = true;
    player->missionRemainCount = 1;
    player->missionPocketIds = {0};
    EXPECT_EQ(Score(Centre, 9, 0), 7.0f + 200.0f - Spread());
    EXPECT_TRUE(player->MissionShot({}));
    player->missionShotTypes = {ShotType::None, ShotType::BankShot}; // the list ends at None
    EXPECT_TRUE(player->MissionShot({}));
    player->missionShotTypes = {ShotType::BankShot};
    EXPECT_FALSE(player->MissionShot({}));
    player->missionShotTypes.clear();
    player->missionPocketIds = {5};
    EXPECT_FALSE(player->MissionShot({}));
    player->missionPocketIds.clear(); // no pocket listed: no mission
    EXPECT_FALSE(player->MissionShot({}));
    player->missionPocketIds = {0};
    player->missionRemainCount = 0;
    EXPECT_EQ(Score(Centre, 9, 0), 7.0f + 100.0f - Spread());
    // A straight pot shows no skill-shot kind.
    player->SaveShotTypeForChalk();
    EXPECT_TRUE(player->luaShotTypes.empty());
}

TEST_F(Scoring, UpdateSolveKeepsOnlyStrictlyBetterShots) {
    Pot(9);
    const int before = AIBase::TestEvaluateCount;
    BallListener* target = table.manager->ballsListener[9].get();
    const float3 aim = ball - cue;
    EXPECT_TRUE(player->UpdateSolve(0.0f, Power, {0.0f, Centre}, 0.3f, aim, 0, target));
    EXPECT_EQ(AIBase::TestEvaluateCount, before + 1);
    const float best = player->maxAISolve.score;
    EXPECT_NEAR(best, 100.0f - Spread(), 2e-6f);
    EXPECT_EQ(player->maxAISolve.holeId, 0);
    EXPECT_EQ(player->maxAISolve.targetBall, target);
    EXPECT_EQ(player->maxAISolve.cueDisplacement, (float2{0.0f, Centre}));
    // A worse shot (the scratch) changes nothing.
    player->UpdateSolve(0.0f, Power, {0.0f, Follow}, 0.0f, aim, 0, target);
    EXPECT_EQ(player->maxAISolve.score, best);
    EXPECT_EQ(player->maxAISolve.cueDisplacement, (float2{0.0f, Centre}));
    // The same shot again wins only if its tie-breaker is larger.
    player->UpdateSolve(0.0f, Power, {0.0f, Centre}, 0.0f, aim, 0, target);
    EXPECT_GE(player->maxAISolve.score, best);
    EXPECT_EQ(AIBase::TestEvaluateCount, before + 3);
}

TEST_F(Scoring, AssistantKeepsSuggestionsOfTenOrMoreOnce) {
    Pot(9);
    auto assistant = table.MakePlayer(row, {}, true);
    ASSERT_NE(assistant->GetAutoAimResult(), nullptr);
    BallListener* target = table.manager->ballsListener[9].get();
    assistant->maxAISolve.targetBall = target;
    assistant->maxAISolve.holeId = 0;
    assistant->maxAISolve.score = 9.9f;
    assistant->AddMaxAISolve();
    EXPECT_TRUE(assistant->GetAutoAimResult()->empty());
    assistant->maxAISolve.score = 10.0f;
    assistant->AddMaxAISolve();
    assistant->maxAISolve.power = 5.0f; // same ball and pocket: a duplicate
    assistant->AddMaxAISolve();
    ASSERT_EQ(assistant->GetAutoAimResult()->size(), 1u);
    assistant->maxAISolve.holeId = 5;
    assistant->AddMaxAISolve();
    EXPECT_EQ(assistant->GetAutoAimResult()->size(), 2u);
    assistant->maxAISolve.targetBall = nullptr;
    assistant->AddMaxAISolve();
    EXPECT_EQ(assistant->GetAutoAimResult()->size(), 2u);
    // The opponent keeps none.
    player->maxAISolve = assistant->maxAISolve;
    player->maxAISolve.targetBall = target;
    player->AddMaxAISolve();
    assistant->ClearAutoAimResult();
    EXPECT_TRUE(assistant->GetAutoAimResult()->empty());
    EXPECT_EQ(assistant->maxAISolve.score, -1e9f);
}

TEST_F(Scoring, SpecialShotsAreDrawnForAndRecorded) {
    // Stripe 9 banked off the near long cushion into side pocket 4.
    const float3 b{-0.3f, 0.0f, -0.45f};
    const float3 dir = Engine::normalizesafe(float3{0.0f, 0.0f, -0.5683575f * 2.0f - 0.604316f} - b);
    const float3 c = b - dir * 0.3f;
    table.Place({{0, c}, {9, b}, {12, {-0.8f, 0.0f, 0.3f}}}, true);
    player = table.MakePlayer(row, {});
    player->RefreshTargets();
    player->InitTableEdges();
    player->WhiteBallPos = c;
    const auto bank = [&] {
        return player->preScoreCalculate(7.0f, 2000.0f, 0.0f, 0.0f, 0.0f, (b - c).z, (b - c).x, 9, false, 4);
    };
    // Stripe 12 is left alone: no pair for the spread term, which is then -punch x 5.
    const float legal = 7.0f + 100.0f + static_cast<float>(row.punch) * 5.0f;
    player->BankScoreProbability = 100.0f;
    EXPECT_EQ(bank(), legal);
    ASSERT_TRUE(table.ai->gameLogic->BallsState[9].BankShot);
    player->BankScoreProbability = 0.0f;
    EXPECT_EQ(bank(), legal + player->SpecialShotPenaltyScore);
    // One draw for the one flag, after the simulation, whatever the outcome.
    Physics& phy = Physics::Instance();
    int my = 0;
    int ene = 0;
    player->EvaluateAI(2000.0f, 0.0f, 0.0f, 0.0f, (b - c).z, (b - c).x, my, ene);
    phy.getRand(0.0f, 10000.0f);
    const auto afterOneDraw = phy.randNow;
    bank();
    EXPECT_EQ(phy.randNow, afterOneDraw);
    // The chalk record and missions see the kind.
    player->SaveShotTypeForChalk();
    EXPECT_EQ(player->luaShotTypes, (std::vector<ShotType>{ShotType::BankShot}));
    player->missionPocketIds = {4};
    player->missionShotTypes = {ShotType::BankShot};
    EXPECT_TRUE(player->MissionShot({}));
    player->missionShotTypes = {ShotType::BankShot, ShotType::KickShot};
    EXPECT_FALSE(player->MissionShot({}));
}
