// The skill model: spin candidates, limits from the row, the test match's skill
// percentages, the best-shot record, and the parameter tables.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/AIBase.h"
#include "ai/AIParamHelper.h"
#include "ai/MaxAISolve.h"
#include "physics/BallListener.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "resources/ResourcesManager.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "scenes/AiTable.h"

using namespace Voru::Core::AI;
using Voru::Core::Physics::BallListener;
using Voru::Core::Rule::GameRuleStaticParams;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// A player on no table: the skill operations need none.
AIBase Bare() {
    // Every collaborator is null, so tests on this player may call just those operations that work
    // on its own fields. Anything that needs targets, pockets or rules goes through
    // AiTable::MakePlayer instead.
    return AIBase(nullptr, nullptr, nullptr, nullptr, nullptr, {}, nullptr);
}

} // namespace

TEST(SkillModel, SpinInitGivesTheGroupSizeAndTheOffsetsInBallRadii) {
    AIBase ai(nullptr, nullptr, nullptr, nullptr, nullptr, {}, nullptr);
    // The size doubles per level from 2 at level 1 to 16 at level 4; level 0 gives an empty list
    // and level 7 stays at 16. The last case must leave 16 entries, because the GetDisplacement
    // checks below read that list.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 2}, {2, 4}, {3, 8}, {4, 16}, {7, 16}};
    for (const auto& [num, count] : cases) {
        EXPECT_EQ(ai.SpinInit(num), count) << num;
        EXPECT_EQ(ai.SpinList.size(), static_cast<size_t>(count)) << num;
    }
    // (0.5, 1): straight up, a top hit; (1.5, 1) down; (1, 1) to the side; half size last.
    const Engine::float2 top = ai.GetDisplacement(0);
    // NEAR rather than an exact zero: the cosine of a quarter turn in floating point is tiny but
    // not 0.
    EXPECT_NEAR(top.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(top.y, 1.0f);
    EXPECT_NEAR(ai.GetDisplacement(1).y, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ai.GetDisplacement(3).x, -1.0f);
    // Entry 15 ends the half-size ring: radius 0.5 at 1.75 pi (315 degrees), so x is about 0.354.
    EXPECT_NEAR(ai.GetDisplacement(15).x, 0.5f * std::cos(1.75 * 3.1415927), 1e-6);
    // Outside the list: a centre hit, no crash.
    EXPECT_EQ(ai.GetDisplacement(16), (Engine::float2{}));
    EXPECT_EQ(ai.GetDisplacement(-1), (Engine::float2{}));
}

TEST(SkillModel, InitTakesTheRowAndTheBasicLimitsOfflineAndKeepsOnlineLimits) {
    // The stretch factor is a static shared by the whole process, so it is saved here and put back
    // once the 0.5 case is done.
    const float stretch = GameRuleStaticParams::StrechCueParamC;
    Voru::App::AiTable table{VORU_CONTENT_DIR};
    table.Rack();
    const AIParamModel row = AIParamHelper::GetParamModelByMatchIndex(562499);
    {
        auto p = table.MakePlayer(row, {});
        EXPECT_EQ(p->AI_Punch, 4);
        // The row holds spinAccuracy 4; the player stores the group size that SpinInit gives for
        // it, 16.
        EXPECT_EQ(p->AI_SpinAccuracy, 16);
        EXPECT_EQ(p->AI_Deviation, 10);
        EXPECT_EQ(p->AI_Evaluate, 3);
        EXPECT_EQ(p->AI_MaxPower, P::BasicForceValuePower);
        // The initial stretch factor 1 makes both limits equal (retries at full power).
        EXPECT_EQ(p->AI_MinPower, p->AI_MaxPower);
        EXPECT_EQ(p->AI_MaxSpin, P::BasicMaxRotatePower);
        EXPECT_EQ(p->aiLevel, 10);
        // Eight-ball: every ball but the cue ball and the black; all six pockets.
        EXPECT_EQ(p->targetList.size(), 14u);
        EXPECT_EQ(p->targetPocketListners.size(), 6u);
    }
    // Changed before the player is made, because the limits are already computed when MakePlayer
    // returns. At 0.5 the minimum is half the basic power while the maximum is unaffected.
    GameRuleStaticParams::StrechCueParamC = 0.5f;
    {
        auto p = table.MakePlayer(row, {});
        EXPECT_EQ(p->AI_MinPower, 0.5f * P::BasicForceValuePower);
    }
    GameRuleStaticParams::StrechCueParamC = stretch;

    PlayModeController::playMode = PlayMode::AiOnline;
    auto online = table.MakePlayer(row, {});
    online->SetAiOnlineAttribute(3300, 0.2f, 250.0f, 2.0f, 3.0f);
    // This second Init is the real check: offline it would load the basic limits, but in AiOnline
    // mode it must leave the values set just above.
    online->Init(false, row);
    EXPECT_EQ(online->AI_MaxPower, 3300.0f);
    EXPECT_EQ(online->AI_MaxSpin, 0.2f);
    EXPECT_EQ(online->AI_TrajetoryInk, 250.0f);
}

TEST(SkillModel, LockedPocketsAreNotTargets) {
    Voru::App::AiTable table{VORU_CONTENT_DIR};
    table.Rack();
    // Set before the player is made, since its pocket list is already filled when MakePlayer
    // returns.
    table.manager->gameLogic->LockPocketIndex = {1, 4};
    auto p = table.MakePlayer(Voru::App::DefaultRow(), {});
    std::vector<int> ids;
    for (const auto* pocket : p->targetPocketListners) {
        ids.push_back(pocket->id);
    }
    // Comparing whole vectors also fixes the order: the remaining pockets stay in ascending id.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3, 5}));
}

TEST(SkillModel, BattleAttributeInterpolatesBetweenBasicAndUltimate) {
    AIBase ai = Bare();
    AISkillModel half;
    half.power = 50;
    half.spin = 100;
    half.accuracy = 0;
    ai.SetAIBattleAttribute(half);
    // The scale is linear in percent: 50 gives 3250 and 100 gives 3700, so each percent adds 9 to
    // a base of 2800. Spin at 100 reaches the ultimate limit and accuracy at 0 stays on the basic
    // angle.
    EXPECT_EQ(ai.aiRealSkillParam->MaxPower, 3250);
    EXPECT_EQ(ai.aiRealSkillParam->MaxSpin, P::UltimateMaxRotatePower);
    EXPECT_EQ(ai.aiRealSkillParam->MaxDevitaionAngle, P::BasicMaxDeviationAngle);
    AISkillModel full;
    full.power = 100;
    ai.SetAIBattleAttribute(full);
    EXPECT_EQ(ai.aiRealSkillParam->MaxPower, 3700);
}

TEST(SkillModel, SettersOfLimitsAndProbabilities) {
    AIBase ai = Bare();
    ai.SetMyAttribute(3000, 0.2f, 200.0f, 3.0f, 2.5f);
    EXPECT_EQ(ai.My_MaxPower, 3000.0f);
    EXPECT_EQ(ai.My_DeviationCycleTime, 2.5f);
    // Defaults, read before the two setters below change them. The penalty is negative because
    // scoring adds it to the shot's score.
    EXPECT_EQ(ai.ComboShotProbability, 100.0f);
    EXPECT_EQ(ai.SpecialShotPenaltyScore, -50.0f);
    ai.SetSpecialShotPropobility(10.0f, 20.0f, 30.0f);
    // All values differ, so two swapped arguments would show up in the checks.
    ai.SetSpecialScoreProbabilty(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, -7.0f);
    EXPECT_EQ(ai.BankShotProbability, 30.0f);
    EXPECT_EQ(ai.CaromScoreProbability, 4.0f);
    EXPECT_EQ(ai.KissScoreProbability, 5.0f);
    EXPECT_EQ(ai.SpecialShotPenaltyScore, -7.0f);
}

TEST(MaxAISolveRecord, RefreshClearAndEquals) {
    // The balls serve only as distinct addresses: the record keeps a plain pointer and compares
    // identity.
    BallListener a;
    BallListener b;
    MaxAISolve s;
    s.Refresh(5.0f, 1000.0f, 2, {1, 0, 0}, &a);
    s.Refresh(5.0f, 2000.0f, 3, {0, 0, 1}, &b); // an equal score replaces
    EXPECT_EQ(s.power, 2000.0f);
    EXPECT_EQ(s.targetBall, &b);
    s.Refresh(4.0f, 3000.0f, 4, {}, &a); // a smaller one does not
    // Still 3, from the second call: a rejected Refresh leaves the whole record alone, not just
    // the score.
    EXPECT_EQ(s.holeId, 3);

    MaxAISolve other = s.Copy();
    other.power = 1.0f;
    other.cuePivot = {9, 9, 9};
    // Power and pivot do not count, but the pocket does. Two ways to play one ball into one pocket
    // are therefore the same suggestion.
    EXPECT_TRUE(s.Equals(other));
    other.holeId = 5;
    EXPECT_FALSE(s.Equals(other));

    s.cueDisplacement = {0.5f, 0.5f};
    s.Clear();
    EXPECT_EQ(s.holeId, -1);
    EXPECT_EQ(s.targetBall, nullptr);
    // Far below the scores used here, so the next Refresh with an ordinary score is accepted.
    EXPECT_EQ(s.score, -1e9f);
    EXPECT_EQ(s.power, 0.0f);
    EXPECT_EQ(s.cueDisplacement, (Engine::float2{0.5f, 0.5f})); // the rest stays
}

// ---- Parameter tables ---------------------------------------------------------------------

TEST(AIParamHelperTables, MatchIndexDecodesMixedRadixDigits) {
    // Index 0 has every digit at its lowest; evaluate, deviation and powerAccuracy count from 1,
    // the others from 0.
    const AIParamModel low = AIParamHelper::GetParamModelByMatchIndex(0);
    EXPECT_EQ(low.evaluate, 1);
    EXPECT_EQ(low.deviation, 1);
    EXPECT_EQ(low.powerAccuracy, 1);
    EXPECT_EQ(low.punch + low.ballFlip + low.cueFlip + low.spinAccuracy + low.spinPreference, 0);
    // The largest index: the digits have 3, 6, 5, 10, 5, 5, 5 and 5 values, whose product is
    // 562500, less one.
    const AIParamModel high = AIParamHelper::GetParamModelByMatchIndex(562499);
    EXPECT_EQ(high.evaluate, 3);
    EXPECT_EQ(high.ballFlip, 5);
    EXPECT_EQ(high.cueFlip, 4);
    EXPECT_EQ(high.deviation, 10);
    EXPECT_EQ(high.spinPreference, 4);
    EXPECT_EQ(high.spinAccuracy, 4);
    EXPECT_EQ(high.powerAccuracy, 5);
    EXPECT_EQ(high.punch, 4);
    EXPECT_EQ(AIParamHelper::GetAIMatchArray(), (std::vector<std::vector<int>>{{0, 0}, {0, 0}}));
    // The 9 occurs once among the arguments, so it ties deviation to the seventh place.
    AIParamHelper::SetParamModelByNetwork(7, 1, 2, 3, 4, 1, 9, 2, 3, 2);
    EXPECT_EQ(AIParamHelper::AIParamsFromNetwork.aiType, 1);
    EXPECT_EQ(AIParamHelper::AIParamsFromNetwork.deviation, 9);
}

TEST(AIParamHelperTables, ShippedTextsHoldTheDocumentedRows) {
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    AIParamHelper::InitConfig();
    ASSERT_EQ(AIParamHelper::AIParams.size(), 3u);
    ASSERT_EQ(AIParamHelper::AIAbiltys.size(), 3u);
    for (int i : {0, 1, 2}) {
        const AIParamModel& row = AIParamHelper::AIParams[static_cast<size_t>(i)];
        // A row's id is also its match index, so decoding it must reproduce the other fields. Only
        // id and aiType do not come from the digits and are filled in before comparing.
        AIParamModel decoded = AIParamHelper::GetParamModelByMatchIndex(row.id);
        decoded.id = row.id;
        decoded.aiType = 1;
        EXPECT_EQ(row, decoded) << row.id;
        EXPECT_EQ(AIParamHelper::GetParamModelByAbilityModel(AIParamHelper::AIAbiltys[static_cast<size_t>(i)]), row);
    }
    // Tests that use DefaultRow never read the texts, so this check keeps that built-in row in
    // step with the second shipped one.
    EXPECT_EQ(AIParamHelper::AIParams[1], Voru::App::DefaultRow());
    // The tables are static; clearing them keeps these rows from reaching later tests.
    AIParamHelper::AIParams.clear();
    AIParamHelper::AIAbiltys.clear();
}

TEST(AIParamHelperTables, BadTextsGiveEmptyTablesAndSayWhy) {
    struct Case {
        const char* text;
        const char* message; // part of the error
    };
    // In turn: cut-off text, an object in place of the list, a string as id, entries that are not
    // objects, a fraction, 2^32 (one past 32 bits, which would wrap to 0), and text after the list
    // has closed.
    const std::vector<Case> cases = {
        {"[{\"id\": 1, \"punch\": 2", "AIParamConfig"},    {"{\"id\": 1}", "AIParamConfig"},
        {"[{\"id\": \"one\"}]", "AIParamConfig"},          {"[1, 2]", "must be an object"},
        {"[{\"deviation\": 1.5}]", "deviation"},           {"[{\"punch\": 4294967296}]", "punch"},
        {"[], \"array\": [{\"id\": 5}]", "AIParamConfig"},
    };
    for (const Case& c : cases) {
        try {
            AIParamHelper::ParseAIParamModels(c.text);
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Missing fields keep their defaults.
    const auto rows = AIParamHelper::ParseAIParamModels("[{\"id\": 3, \"deviation\": 4}, {}]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].deviation, 4);
    EXPECT_EQ(rows[1], AIParamModel{});

    // A folder without the texts: empty tables and a warning naming each.
    Engine::Debug::Capture log;
    // The data texts an earlier read cached would answer from memory.
    ResourcesManager::ClearLocalDataContent();
    Engine::AppPaths::SetContentPath(VORU_FIXTURES_DIR);
    // Unlike ParseAIParamModels, which throws, InitConfig reports through the log, so the capture
    // has to exist before this call.
    AIParamHelper::InitConfig();
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    // Cleared again after the path is restored, so that nothing cached under the fixtures folder
    // answers a later read.
    ResourcesManager::ClearLocalDataContent();
    EXPECT_TRUE(AIParamHelper::AIParams.empty());
    EXPECT_TRUE(AIParamHelper::AIAbiltys.empty());
    EXPECT_TRUE(log.Contains("\"AIParamConfig\""));
    EXPECT_TRUE(log.Contains("\"AIAbilityConfig\""));
}

TEST(AIParamHelperTables, AbilityIndexOutsideTheTableIsAnError) {
    // With one row only index 0 is valid; -1 and 1 are the nearest misses on either side.
    AIParamHelper::AIParams = {AIParamModel{}};
    Engine::Debug::Capture log;
    AIAbilityModel ability;
    ability.id = 9;
    for (int idx : {-1, 1, 100}) {
        ability.param_idx = idx;
        EXPECT_FALSE(AIParamHelper::GetParamModelByAbilityModel(ability).has_value()) << idx;
    }
    EXPECT_TRUE(log.Contains("param_idx 100"));
    AIParamHelper::AIParams.clear();
}
