// Eight-ball verdicts of simulated shots: each case places balls on the built-in table,
// sets the players up, simulates the shot with the shot simulator (contacts and captures
// fed to its rule copy as the match feeds them) and checks the judgement of the rules.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionEvent.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameLogic.h"
#include "scenes/GoldenShots.h"

using namespace Voru::App;
using Engine::float3;
using Voru::Core::Rule::BaseGameLogic;
using Voru::Core::Rule::EightBallGameLogic;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// State of the players before the shot. Open leaves the groups undecided; the other two give
// solids to player 0 and stripes to player 1, and Player0SolidsOnBlack also marks player 0 as
// being on the black.
enum class Groups { Open, Player0Solids, Player0SolidsOnBlack };

// The fields down to foulBlackEndGame set up the shot, and the rest is the expected verdict. The
// rows are filled by position, so a field added or moved here means changing every row.
struct Case {
    const char* name;
    bool isBreak;
    // The first entry must be ball 0, because its position is also used as the start of the cue
    // vector.
    std::vector<std::pair<int, float3>> balls; // cue ball first; ignored for a break
    float3 aimAt;
    // tipZ is a fraction of the ball radius: 0.8 strikes 0.8 radii off centre, and 0 strikes the
    // centre.
    float power, tipZ;
    Groups groups;
    // Decides what a scratch on the black does: with 1 the black is put back and play goes on,
    // with 0 the game ends and the other player wins.
    int foulBlackEndGame; // EightBallGameLogic::IsFoulBlackEndGame
    // Expected verdict.
    std::vector<int> pocketed; // object balls, in order
    bool cuePocketed;
    // Reasons are added together when a shot breaks more than one rule, as in the row 'the black
    // early'.
    int foulReason;
    bool turnPasses;
    bool gameOver;
    int winner; // -1: none
    // Also true in the rows that start with groups already given, not only when the shot decides
    // them.
    bool groupsDecided;
    bool blackPutBack;
};

// Cue ball, object ball and pocket lie on one line, so a full hit sends the object ball straight
// in. The two balls start 0.5 apart: 0.4 along x and 0.3 along z.
const float3 kPotBall{0.8f, 0.0f, -0.3f}; // on the line to pocket 0 from kPotCue
const float3 kPotCue{0.4f, 0.0f, 0.0f};

// Several rows differ in little, to show what decides the verdict. Ball 3 or ball 12 on an open
// table gives player 0 solids or stripes. The potting rows use 1200 with a centre hit; 1400 with a
// tip of 0.8 makes the cue ball follow into the pocket. The last two rows differ only in
// foulBlackEndGame.
std::vector<Case> Cases() {
    const float3 far3{-0.9f, 0.0f, 0.4f}; // a solid left on the table, out of the way
    return {
        {"legal break", true, {}, {}, 3800.0f, 0.0f, Groups::Open, 1, {2}, false, 0, false, false, -1, false, false},
        {"weak break",
         true,
         {},
         {},
         700.0f,
         0.0f,
         Groups::Open,
         1,
         {},
         false,
         BaseGameLogic::FOUL_BREAK_FAIL,
         true,
         false,
         -1,
         false,
         false},
        {"open table to solids",
         false,
         {{0, kPotCue}, {3, kPotBall}},
         kPotBall,
         1200.0f,
         0.0f,
         Groups::Open,
         1,
         {3},
         false,
         0,
         false,
         false,
         -1,
         true,
         false},
        {"open table to stripes",
         false,
         {{0, kPotCue}, {12, kPotBall}},
         kPotBall,
         1200.0f,
         0.0f,
         Groups::Open,
         1,
         {12},
         false,
         0,
         false,
         false,
         -1,
         true,
         false},
        {"wrong group first",
         false,
         {{0, kPotCue}, {9, kPotBall}, {3, far3}},
         kPotBall,
         1200.0f,
         0.0f,
         Groups::Player0Solids,
         1,
         {9},
         false,
         BaseGameLogic::FOUL_NOT_HIT_RIGHT_BALL,
         true,
         false,
         -1,
         true,
         false},
        {"no cushion after contact",
         false,
         {{0, float3{-0.2f, 0.0f, 0.0f}}, {1, float3{0.0f, 0.0f, 0.0f}}},
         float3{0.0f, 0.0f, 0.0f},
         150.0f,
         0.0f,
         Groups::Open,
         1,
         {},
         false,
         BaseGameLogic::FOUL_NO_HIT_CUSHION,
         true,
         false,
         -1,
         false,
         false},
        {"cue ball follows into the pocket",
         false,
         {{0, kPotCue}, {3, kPotBall}, {5, far3}},
         kPotBall,
         1400.0f,
         0.8f,
         Groups::Player0Solids,
         1,
         {3},
         true,
         BaseGameLogic::FOUL_CUE_BALL_IN_HOLE,
         true,
         false,
         -1,
         true,
         false},
        {"the black early",
         false,
         {{0, kPotCue}, {8, kPotBall}, {3, far3}},
         kPotBall,
         1200.0f,
         0.0f,
         Groups::Player0Solids,
         1,
         {8},
         false,
         BaseGameLogic::FOUL_NOT_HIT_RIGHT_BALL + BaseGameLogic::FOUL_BLACK_BALL_IN_POCKET,
         true,
         false,
         -1,
         true,
         true},
        {"the black on the last ball wins",
         false,
         {{0, kPotCue}, {8, kPotBall}},
         kPotBall,
         1200.0f,
         0.0f,
         Groups::Player0SolidsOnBlack,
         1,
         {8},
         false,
         0,
         false,
         true,
         0,
         true,
         false},
        {"the black with a scratch is put back",
         false,
         {{0, kPotCue}, {8, kPotBall}},
         kPotBall,
         1400.0f,
         0.8f,
         Groups::Player0SolidsOnBlack,
         1,
         {8},
         true,
         BaseGameLogic::FOUL_CUE_BALL_IN_HOLE,
         true,
         false,
         -1,
         true,
         true},
        {"the black with a scratch loses when it ends the game",
         false,
         {{0, kPotCue}, {8, kPotBall}},
         kPotBall,
         1400.0f,
         0.8f,
         Groups::Player0SolidsOnBlack,
         0,
         {8},
         true,
         BaseGameLogic::FOUL_CUE_BALL_IN_HOLE,
         false,
         true,
         1,
         true,
         false},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Reports then show the case name instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class EightBallShot : public ::testing::TestWithParam<Case> {};

TEST_P(EightBallShot, Verdict) {
    const Case& c = GetParam();
    SceneSettings settings;
    settings.contentDir = VORU_CONTENT_DIR;
    // Built anew for each case, so neither balls nor rule state carry over between shots.
    BreakScene scene(settings);
    float3 cuePos;
    float3 aim;
    if (c.isBreak) {
        // A break uses the full rack and plays from the head spot at the foot spot, which is why
        // the break rows leave balls and aimAt empty.
        scene.Rack();
        cuePos = scene.Table().HeadSpot;
        aim = scene.Table().FootSpot;
    } else {
        scene.Place(c.balls, true);
        cuePos = c.balls.front().second;
        aim = c.aimAt;
    }
    auto& sim = scene.Sim();
    auto& live = scene.Game().GameLogic->PlayerData;
    // The flag is set on the simulator's state but the groups on the live game's players. Both
    // must be in place before RunShot, as the shot is judged against them.
    if (c.groups != Groups::Open) {
        sim.gameState().playersHasBallType = true;
        live.Players[0].SetIsSolids(true);
        live.Players[1].SetIsSolids(false);
        live.Players[0].IsBlack = c.groups == Groups::Player0SolidsOnBlack;
    }
    // IsFoulBlackEndGame is a member of the eight-ball rules, hence the cast. The simulator keeps
    // ownership of the object.
    auto* rules = dynamic_cast<EightBallGameLogic*>(sim.gameLogic.get());
    ASSERT_NE(rules, nullptr) << "the eight-ball mode's simulator judges with the eight-ball rules";
    rules->IsFoulBlackEndGame = c.foulBlackEndGame;

    // The tip offset is scaled from a fraction to a length here, and the direction comes from the
    // cue ball's position and the aim point.
    ASSERT_TRUE(sim.RunShot(c.power, 0.0f, c.tipZ * P::BallRadius, 0.0f, CueVector(cuePos, aim), 0.0f, true, 1));
    // Stops the case here, since an aborted prediction would make the checks below meaningless.
    ASSERT_FALSE(sim.GetPrediction().aborted);

    std::vector<int> pocketed;
    bool cuePocketed = false;
    // The number of events is the sum of these two counters and is not taken from the size of the
    // container. Reading them in order keeps the pocketed balls in the order they fell.
    for (int i = 0; i < sim.predictionEventIndex + sim.predictionEventCountPerT; ++i) {
        const auto& e = *sim.events[static_cast<size_t>(i)];
        if (e.eventType == BallEventType::BallHitPocket) {
            // Ball 0 is kept apart, so a scratch on the black gives pocketed {8} together with
            // cuePocketed.
            if (e.ballId == 0) {
                cuePocketed = true;
            } else {
                pocketed.push_back(e.ballId);
            }
        }
    }
    const auto& state = sim.gameState();
    EXPECT_EQ(pocketed, c.pocketed);
    EXPECT_EQ(cuePocketed, c.cuePocketed);
    EXPECT_EQ(state.foulReason, c.foulReason);
    EXPECT_EQ(sim.NeedToChangeTurn(), c.turnPasses);
    // MyTurnNext is the exact opposite of a passing turn, even in the rows where the game is over.
    EXPECT_EQ(sim.MyTurnNext(), !c.turnPasses);
    EXPECT_EQ(state.gameIsComplete, c.gameOver);
    const auto* winner = sim.playerData().GetWinner();
    // GetWinner gives null while nobody has won, which is compared as -1 because 0 is a real
    // player id.
    EXPECT_EQ(winner != nullptr ? winner->PlayerId : -1, c.winner);
    EXPECT_EQ(state.playersHasBallType, c.groupsDecided);
    EXPECT_EQ(state.ResetBlackBall, c.blackPutBack);
    // A foul gives the ball in hand unless its reason is exactly the pocketed black. 'the black
    // early' combines two reasons, so it does not match that exception and must give the ball in
    // hand.
    if (c.foulReason != 0) {
        EXPECT_TRUE(state.cueBallInHand || c.foulReason == BaseGameLogic::FOUL_BLACK_BALL_IN_POCKET);
    }
    if (c.cuePocketed) {
        EXPECT_TRUE(sim.playerData().Players[0].IsCueBall);
    }
    // The name is turned into a std::string because comparing two char pointers would compare
    // addresses. The group checks are needed because playersHasBallType tells only that groups
    // exist, not who has which.
    if (c.name == std::string("open table to solids")) {
        EXPECT_TRUE(sim.playerData().Players[0].IsSolids());
        EXPECT_TRUE(sim.playerData().Players[1].IsStripes());
    }
    if (c.name == std::string("open table to stripes")) {
        EXPECT_TRUE(sim.playerData().Players[0].IsStripes());
    }
    if (c.name == std::string("weak break")) {
        // This break pockets nothing and its cushion count stays below four, which goes with
        // isWeakOpen and the FOUL_BREAK_FAIL in its row.
        EXPECT_LT(state.ballsHitBoardCount, 4);
        EXPECT_TRUE(state.isWeakOpen);
    }
    // The live rule object is never touched by a simulated shot.
    EXPECT_EQ(scene.Game().GameLogic->GameState.foulReason, 0);
}

// GoogleTest accepts only letters, digits and underscores in these names, so 'weak break' becomes
// weak_break. Case names must still differ after this replacement, because duplicate test names
// are rejected.
INSTANTIATE_TEST_SUITE_P(Shots, EightBallShot, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return n;
});

} // namespace
