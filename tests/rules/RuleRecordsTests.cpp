/*
 * Checks the plain records the rule sets keep about a match: players and scores, the eight-ball
 * table state, a ball's own record, and the helpers that classify balls and modes. Several tests
 * fill a record with values unlike its defaults, run one reset or copy, then check both what
 * changed and what stayed. The rule type and play mode are static and so shared between tests,
 * which is why a test that changes them has to set them back.
 */
#include <gtest/gtest.h>

#include "physics/BallListener.h"
#include "rules/BallRuleHelper.h"
#include "rules/BallStateData.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"
#include "rules/PlayerController.h"
#include "rules/PlayerScoreData.h"

using namespace Voru::Core::Rule;

// A player starts out as stripes, and either setter moves both flags. SetIsStripes(false)
// therefore means solids, and no step here leaves the player in neither group.
TEST(PlayerGameData, GroupFlagsStayOpposite) {
    PlayerGameData p;
    EXPECT_TRUE(p.IsStripes());
    EXPECT_FALSE(p.IsSolids());
    p.SetIsSolids(true);
    EXPECT_FALSE(p.IsStripes());
    p.SetIsStripes(true);
    EXPECT_FALSE(p.IsSolids());
    p.SetIsStripes(false);
    EXPECT_TRUE(p.IsSolids());
}

TEST(PlayerGameData, CopyFromLeavesIdentityAndScore) {
    PlayerGameData src(1);
    src.Name = "src";
    src.SetIsSolids(true);
    src.IsBlack = src.IsCueBall = src.IsWinner = src.MyTurn = true;
    src.BallIds = {1, 2, 3};
    src.PlayerScoreData.kissShot = 4.0f;
    src.PlayerScore = 90;
    src.TargetPocketId = 3;
    src.ActiveChalks = {ChalkType::KickChalk};

    PlayerGameData dst(0);
    dst.Name = "dst";
    dst.PlayerScore = 7;
    dst.CopyFrom(src);
    EXPECT_TRUE(dst.IsSolids());
    EXPECT_TRUE(dst.IsBlack && dst.IsCueBall && dst.IsWinner && dst.MyTurn);
    EXPECT_EQ(dst.BallIds, src.BallIds);
    EXPECT_EQ(dst.PlayerScoreData, src.PlayerScoreData);
    EXPECT_EQ(dst.TargetPocketId, 3);
    EXPECT_EQ(dst.PlayerId, 0);
    EXPECT_EQ(dst.Name, "dst");
    EXPECT_EQ(dst.PlayerScore, 7);
    EXPECT_TRUE(dst.ActiveChalks.empty());

    src.BallIds.push_back(4); // the copy owns its own list
    EXPECT_EQ(dst.BallIds.size(), 3u);
}

// The player is made solids first because stripes is the default: otherwise the IsStripes check
// would pass even if the group were not reset.
TEST(PlayerGameData, OnDeactivateKeepsScoreNameAndChalks) {
    PlayerGameData p(1);
    p.Name = "n";
    p.PlayerScore = 5;
    p.ActiveChalks = {ChalkType::PowerChalk};
    p.SetIsSolids(true);
    p.IsWinner = p.MyTurn = p.IsBlack = p.IsCueBall = true;
    p.BallIds = {9};
    p.PlayerScoreData.basicScore = 50;
    p.TargetPocketId = 2;
    p.OnDeactivate();
    EXPECT_TRUE(p.IsStripes());
    EXPECT_FALSE(p.IsWinner || p.MyTurn || p.IsBlack || p.IsCueBall);
    EXPECT_TRUE(p.BallIds.empty());
    EXPECT_EQ(p.PlayerScoreData, PlayerScoreData{});
    EXPECT_EQ(p.TargetPocketId, -1);
    EXPECT_EQ(p.PlayerScore, 5);
    EXPECT_EQ(p.Name, "n");
    EXPECT_EQ(p.ActiveChalks.size(), 1u);
    EXPECT_EQ(p.PlayerId, 1);
}

// FixScore divides by ten: a kissShot of 120 becomes 12, while basicScore stays 50. EXPECT_EQ
// compares floats exactly, so the expected rating is spelled as the same float division.
TEST(PlayerScoreData, FixScoreDividesTheFloatsOnly) {
    PlayerScoreData s;
    s.basicScore = 50;
    s.kissShot = 120.0f;
    s.rating = 3.0f;
    s.FixScore();
    EXPECT_EQ(s.basicScore, 50);
    EXPECT_EQ(s.kissShot, 12.0f);
    EXPECT_EQ(s.rating, 3.0f / 10.0f);
    s.Reset();
    EXPECT_EQ(s, PlayerScoreData{});
}

TEST(PlayerController, TurnsWinnersAndLookups) {
    PlayerController pc;
    EXPECT_EQ(pc.MainPlayer(), nullptr);
    EXPECT_EQ(pc.CurrentPlayer(), nullptr);
    pc.InitPlayers(2);
    EXPECT_EQ(PlayerController::PlayersCount, 2);
    // Before a turn is set the lookups differ: OtherPlayer already gives player 1, while
    // CurrentPlayer stays null until SetTurn names somebody. The ASSERT guards the dereference on
    // the next line.
    ASSERT_NE(pc.OtherPlayer(), nullptr);
    EXPECT_EQ(pc.OtherPlayer()->PlayerId, 1);
    EXPECT_EQ(pc.CurrentPlayer(), nullptr);
    pc.SetTurn(1);
    EXPECT_EQ(pc.CurrentPlayer(), &pc.Players[1]);
    EXPECT_FALSE(pc.Players[0].MyTurn);
    pc.SetTurn(5); // nobody
    EXPECT_EQ(pc.CurrentPlayer(), nullptr);
    pc.SetWinner(0);
    EXPECT_EQ(pc.GetWinner(), &pc.Players[0]);
    EXPECT_FALSE(pc.Players[1].IsWinner);

    PlayerController one;
    one.InitPlayers(1);
    one.CopyFrom(pc); // only the common players
    EXPECT_TRUE(one.Players[0].IsWinner);
    EXPECT_EQ(one.Players.size(), 1u);
}

TEST(EightBallGameState, ResetsKeepWhatTheyMust) {
    EightBallGameState s;
    EXPECT_TRUE(s.tableIsOpened && s.cueBallInHand && s.isBreak && s.isBreakOnBegin);
    EXPECT_EQ(s.objectBall, -1);
    EXPECT_EQ(s.firstInPocketId, -1);

    // Gives the fields that ResetState clears values other than the cleared ones, so a field it
    // missed would show. The mask 0x1e has four bits set, in step with the count of 4.
    auto dirty = [](EightBallGameState& st) {
        st.tableIsOpened = false;
        st.playersHasBallType = true;
        st.isBreak = st.isBreakOnBegin = false;
        st.CurrentHoleIndex = 4;
        st.foulReason = 1000000001;
        st.objectBall = 3;
        st.firstInPocketId = 3;
        st.cueBallInHand = st.needToChangeTurn = st.anyHitCushion = true;
        st.ballsHitBoardCount = 4;
        st.ballsHitBoardMask = 0x1e;
        st.totalInHoleCount = 2;
        st.CurrentInHoleBallIsRightPocket = {true, false};
    };

    // ResetState runs before a shot, so what belongs to the rack must survive it: the table and
    // break flags, the group assignment and the running hole index, here still 4. cueBallInHand
    // becomes false although a new state starts with true.
    dirty(s);
    s.ResetState();
    EXPECT_FALSE(s.tableIsOpened);
    EXPECT_TRUE(s.playersHasBallType);
    EXPECT_FALSE(s.isBreak || s.isBreakOnBegin);
    EXPECT_EQ(s.CurrentHoleIndex, 4);
    EXPECT_EQ(s.foulReason, 0);
    EXPECT_EQ(s.objectBall, -1);
    EXPECT_EQ(s.firstInPocketId, -1);
    EXPECT_FALSE(s.cueBallInHand || s.needToChangeTurn || s.anyHitCushion);
    EXPECT_EQ(s.ballsHitBoardCount + s.ballsHitBoardMask + s.totalInHoleCount, 0);
    EXPECT_TRUE(s.CurrentInHoleBallIsRightPocket.empty());

    dirty(s);
    s.ReOpenTable();
    EightBallGameState fresh;
    fresh.CurrentInHoleBallIsRightPocket = {true, false}; // the list survives a new rack
    EXPECT_EQ(s, fresh);
}

TEST(PlayModeController, ModeTests) {
    PlayModeController::ruleType = RuleType::LuckyBoomChallenge;
    EXPECT_TRUE(PlayModeController::isLuckyBoomChallenge());
    EXPECT_FALSE(PlayModeController::isEightBall());
    PlayModeController::playMode = PlayMode::AiOnline;
    EXPECT_TRUE(PlayModeController::isOnLine());
    PlayModeController::playMode = PlayMode::Replay;
    EXPECT_FALSE(PlayModeController::isOnLine());
    // SetActiveBallsByRuleType starts its checks without setting the rule type, so it needs
    // EightBall left behind here.
    PlayModeController::ruleType = RuleType::EightBall;
    PlayModeController::playMode = PlayMode::PlayerAI;
}

// Reset drops the event list and the object-ball mark but keeps the pocket and the shot kinds,
// because a pocketed ball stays down in later shots. ReOpen is the new-rack reset and ends equal
// to a default record.
TEST(BallStateData, ResetKeepsThePocketReOpenClearsAll) {
    BallStateData b;
    b.InPocket = 3;
    b.HoleRound = 2;
    b.HoleIndex = 1;
    b.HolePlayer = 0;
    b.BankShot = b.KissShotIgFoul = b.IsObjectBall = true;
    b.EventList.emplace_back(BallEventType::BallHitBall, 4);
    b.Reset();
    EXPECT_EQ(b.InPocket, 3);
    EXPECT_TRUE(b.BankShot && b.KissShotIgFoul);
    EXPECT_FALSE(b.IsObjectBall);
    EXPECT_TRUE(b.EventList.empty());
    b.ReOpen();
    EXPECT_EQ(b, BallStateData{});
}

TEST(BallRuleHelper, KindTests) {
    using Voru::Core::Physics::BallBase;
    using Voru::Core::Physics::BallType;
    struct Row {
        BallType type;
        int number;
        bool cue, barrier, black, nine, ten, solid, stripe;
    };
    // The type decides before the number does: barrier balls 3 and 12 are neither solid nor
    // stripe, and a cue ball numbered 8 is not the black ball. Among common balls the 8 belongs to
    // neither group, while the 9 and 10 are also stripes.
    const std::vector<Row> rows = {
        {BallType::Cue, 0, true, false, false, false, false, false, false},
        {BallType::Common, 1, false, false, false, false, false, true, false},
        {BallType::Common, 7, false, false, false, false, false, true, false},
        {BallType::Common, 8, false, false, true, false, false, false, false},
        {BallType::Common, 9, false, false, false, true, false, false, true},
        {BallType::Common, 10, false, false, false, false, true, false, true},
        {BallType::Common, 15, false, false, false, false, false, false, true},
        {BallType::Barrier, 3, false, true, false, false, false, false, false},
        {BallType::Barrier, 12, false, true, false, false, false, false, false},
        {BallType::Cue, 8, true, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        BallBase b;
        b.Type = r.type;
        b.Number = r.number;
        EXPECT_EQ(BallRuleHelper::isCueBall(b), r.cue);
        EXPECT_EQ(BallRuleHelper::isBarrierBall(b), r.barrier);
        EXPECT_EQ(BallRuleHelper::isBlackBall(b), r.black);
        EXPECT_EQ(BallRuleHelper::isNineBall(b), r.nine);
        EXPECT_EQ(BallRuleHelper::isTenBall(b), r.ten);
        EXPECT_EQ(BallRuleHelper::isSolidsBall(b), r.solid) << r.number;
        EXPECT_EQ(BallRuleHelper::isStripesBall(b), r.stripe) << r.number;
    }
}

TEST(PlayerGameData, SetActiveBallsByRuleType) {
    using Voru::Core::Physics::BallListener;
    using Voru::Core::Physics::BallType;
    std::vector<BallListener> balls(16);
    for (int i = 0; i < 16; ++i) {
        balls[i].ID = balls[i].Number = i;
        balls[i].Type = i == 0 ? BallType::Cue : BallType::Common;
        balls[i].ballIsOut = i >= 1 && i <= 7; // every solid is down
    }
    balls[12].Type = BallType::Barrier;

    PlayerGameData p;
    // No ball has the id 99, so it can stay in the list only if the empty span leaves the list
    // alone.
    p.BallIds = {99};
    p.SetActiveBalls(std::span<const BallListener>{}, true); // no balls: nothing changes
    EXPECT_EQ(p.BallIds, std::vector<int>{99});

    // With the player's own group down, the second argument decides: true lists the 8, false
    // leaves the list empty. For stripes the same true gives no 8, as six stripes are still on the
    // table.
    p.SetIsSolids(true);
    p.SetActiveBalls(balls, true);
    EXPECT_EQ(p.BallIds, std::vector<int>{8});
    p.SetActiveBalls(balls, false);
    EXPECT_TRUE(p.BallIds.empty());
    p.SetIsStripes(true);
    p.SetActiveBalls(balls, true);
    EXPECT_EQ(p.BallIds, (std::vector<int>{9, 10, 11, 13, 14, 15})); // 12 is a barrier ball

    // Nine-ball ignores the group: p is still stripes, yet the 8 is listed with the other balls
    // left, again without the barrier 12. Ten-ball then replaces those seven ids with an empty
    // list.
    PlayModeController::ruleType = RuleType::NineBall;
    p.SetActiveBalls(balls, false);
    EXPECT_EQ(p.BallIds, (std::vector<int>{8, 9, 10, 11, 13, 14, 15}));
    PlayModeController::ruleType = RuleType::TenBall;
    p.SetActiveBalls(balls, false);
    EXPECT_TRUE(p.BallIds.empty());
    PlayModeController::ruleType = RuleType::EightBall;
}
