/*
 * Plays whole games between two AI players, and runs of break shots, through AiBattleScene, then
 * checks the reports, shot logs, record files and server requests they leave. The settings carry a
 * seed, a source of pairs and a hook that receives the match manager; Record uses that hook to
 * attach callbacks that fill the fixture's lists while RunFrames drives the scene. Because games
 * are seeded, runs are compared exactly, without tolerances. Server addresses, the play mode and
 * some switches are static, so tests that change them put them back for the tests that follow.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/AIBase.h"
#include "ai/AIBattleHttpHelper.h"
#include "ai/AIParamHelper.h"
#include "ai/OpenTableScoreHttpHelper.h"
#include "core/Tools/Digest.h"
#include "match/AiBattleInfo.h"
#include "match/GameManager.h"
#include "match/detail/AiBattleRecords.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "rules/PlayModeController.h"
#include "scenes/AiBattleScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "tests/support/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Engine::float3;
using Voru::App::AiBattleScene;
using Voru::App::AiBattleSettings;
using Voru::Core::AI::AISkillModel;
using Voru::Core::AI::TwoAiBattleParam;
using Voru::Core::Physics::BallListener;
using Voru::Match::detail::AiBattleRecords;
using Game = AiBattleGameManager::GameReport;
using Shot = AiBattleGameManager::ShotReport;

// Builds a player from the parameter table. Assigning through a reference to the base class copies
// just the AIParamModel part; id, type and the four skills are then set by hand, all four skills
// to the same value.
AISkillModel Row(int level, int skill = 50) {
    AISkillModel row;
    static_cast<Voru::Core::AI::AIParamModel&>(row) = Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(level);
    row.id = level;
    row.aiType = 1;
    row.power = row.spin = row.line = row.accuracy = skill;
    return row;
}

// Serves the pairs once; later batches never come (the series is over).
AiBattleGameManager::PairFetch Pairs(std::vector<TwoAiBattleParam> pairs) {
    // The flag lives in the closure, hence mutable, and a copy of the fetch carries its own flag.
    // The first call hands over the pairs before it returns; a later call runs neither callback,
    // so the series simply waits.
    return [pairs, served = false](auto onPairs, auto) mutable {
        if (!served) {
            served = true;
            onPairs(pairs);
        }
    };
}

std::string ReadOr(const fs::path& file, const std::string& none = "") {
    return fs::exists(file) ? Engine::Files::ReadGuarded(file) : none;
}

// Gives each test an empty data folder of its own, which the scene writes its record files into,
// and keeps what Record collects.
class AiBattle : public ::testing::Test {
protected:
    AiBattle() {
        dir = fs::temp_directory_path() /
              ("voru-ai-battle-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid())); // other test runs on the machine use the same names
        // A folder left by an earlier run could hold averages or error entries that this test
        // would take for its own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::AppPaths::SetDataPath(dir);
        settings.contentDir = VORU_CONTENT_DIR;
    }
    // The data path is process-wide, so it is reset before the folder it points to is deleted.
    ~AiBattle() override {
        Engine::AppPaths::Reset();
        fs::remove_all(dir);
    }

    // Every shot and game of the scene, as lines.
    void Record(AiBattleGameManager& m) {
        // The callbacks hold the fixture, and onGame also the manager, by reference, so the scene
        // must not outlive the test body.
        m.onShot = [this](const Shot& r) {
            std::string l = "shot " + std::to_string(r.number) + " p" + std::to_string(r.shooter) +
                            (r.inHand ? " hand" : "") + " power " + std::to_string(r.power) + " dir " +
                            std::to_string(r.direction) + " pots";
            for (auto [b, p] : r.pots) {
                l += " " + std::to_string(b) + ">" + std::to_string(p);
            }
            l += " foul " + std::to_string(r.foulReason) + " next " + std::to_string(r.nextShooter);
            lines.push_back(l);
            shots.push_back(r);
        };
        // Closes one game: the shots since the last game become one element of gameShots. games,
        // logs and gameShots therefore share an index, and a missing log adds an empty string to
        // keep it so. The log is turned into text here, while it still belongs to the finished
        // game.
        m.onGame = [this, &m](const Game& r) {
            lines.push_back("game " + std::to_string(r.game) + " winner " + std::to_string(r.winner) + " seed " +
                            std::to_string(r.startRandSeed));
            games.push_back(r);
            logs.push_back(m.logInfo ? m.logInfo->ToJson() : "");
            gameShots.push_back(shots);
            shots.clear();
        };
        m.onAbort = [this](const std::string& why) { lines.push_back("abort " + why); };
    }

    fs::path dir;
    AiBattleSettings settings;
    std::vector<std::string> lines;
    std::vector<Shot> shots;
    std::vector<Game> games;
    std::vector<std::string> logs;
    std::vector<std::vector<Shot>> gameShots;
};

TEST_F(AiBattle, SeededGamesPlayToAWinnerAndRepeatExactly) {
    struct Run {
        std::vector<std::string> lines, logs;
        std::string holeResult, holeIndex;
    };
    // Plays one seeded series from a clean start and returns copies, since the next call clears
    // the fixture's lists. The folder is emptied too; otherwise the second run would add to the
    // averages of the first and the files could not match.
    const auto play = [&](std::uint32_t seed, size_t count = 2) {
        lines.clear();
        logs.clear();
        games.clear();
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings.seed = seed;
        AISkillModel a = Row(255262);
        // Both players use the same table row and differ in skill, 50 against 70; id 2 tells them
        // apart in the reports.
        AISkillModel b = Row(255262, 70);
        b.id = 2;
        settings.pairs = Pairs({{a, b}, {b, a}});
        settings.hooks = [this](AiBattleGameManager& m) { Record(m); };
        AiBattleScene scene(settings);
        // Stops once enough games are reported; the frame limit ends a series that hangs, and the
        // size check after it then fails.
        scene.RunFrames([&] { return games.size() == count; }, 400000);
        return Run{lines, logs, ReadOr(dir / "AIHoleRoundResult.txt"), ReadOr(dir / "AIHoleRoundIndex.txt")};
    };
    const Run a = play(7);
    ASSERT_EQ(games.size(), 2u);
    // games belongs to the fixture, so these checks must come before the next call of play clears
    // it.
    for (const Game& g : games) {
        EXPECT_TRUE(g.decided);
        EXPECT_TRUE(g.winner == 0 || g.winner == 1);
        EXPECT_GT(g.shots, 0);
        EXPECT_EQ(g.rack.size(), 15u);
    }
    // The second pair is the first with sides swapped.
    EXPECT_EQ(games[0].player1.id, 255262);
    EXPECT_EQ(games[1].player1.id, 2);
    // A game won by clearing the group and the black is folded into the averages.
    ASSERT_FALSE(a.holeResult.empty());
    EXPECT_NE(a.holeResult.find('/'), std::string::npos);
    const Run b = play(7);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.logs, b.logs);
    EXPECT_EQ(a.holeResult, b.holeResult);
    EXPECT_EQ(a.holeIndex, b.holeIndex);
    // One game is enough here, as only the first log is compared.
    const Run c = play(8, 1);
    EXPECT_NE(a.logs[0], c.logs[0]);
}

// The players replay a shot they score twice in a search instead of simulating it again;
// simulating every candidate plays the same game, shot for shot and bit for bit.
TEST_F(AiBattle, ReplayedEvaluationsPlayTheSameGame) {
    // Runs the same seeded game with reuse on or off. The switch is static, so it goes back to
    // true as soon as the frames are done.
    const auto play = [&](bool reuse) {
        lines.clear();
        logs.clear();
        games.clear();
        settings.seed = 1;
        settings.pairs = Pairs({{Row(255262), Row(255262)}});
        settings.hooks = [this](AiBattleGameManager& m) { Record(m); };
        Voru::Core::AI::AIBase::ReuseEvaluations = reuse;
        AiBattleScene scene(settings);
        scene.RunFrames([&] { return !games.empty(); }, 400000);
        Voru::Core::AI::AIBase::ReuseEvaluations = true;
        return std::make_pair(lines, logs);
    };
    // The reference run simulates every candidate; lines cover the reported shots and logs the
    // full shot log.
    const auto every = play(false);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(play(true), every);
}

TEST_F(AiBattle, TheAveragesFileCountsTheWonGames) {
    settings.seed = 7;
    std::vector<TwoAiBattleParam> pairs(3, TwoAiBattleParam{Row(255262), Row(255262)});
    settings.pairs = Pairs(pairs);
    std::vector<std::string> after;
    settings.hooks = [&](AiBattleGameManager& m) {
        Record(m);
        // Record's callback is copied and then wrapped, so the fixture lists still fill. The
        // lambda must hold that copy by value, because the local is gone when the hook returns.
        auto recorded = m.onGame;
        m.onGame = [&, recorded](const Game& r) {
            recorded(r);
            // Reads the averages file right after each game, so after[i] is its state once game i
            // has ended. It is an empty string as long as there is no file.
            after.push_back(ReadOr(dir / "AIHoleRoundResult.txt"));
        };
    };
    AiBattleScene scene(settings);
    scene.RunFrames([&] { return games.size() == 3; }, 600000);
    ASSERT_EQ(after.size(), 3u);
    // Each game adds one to the count when its winner cleared his group, else none.
    int count = 0;
    for (const std::string& text : after) {
        // The count follows the last slash, so text ending in "/2" gives 2, and text without a
        // slash counts as 0.
        const size_t slash = text.rfind('/');
        const int n = slash == std::string::npos ? 0 : std::stoi(text.substr(slash + 1));
        EXPECT_TRUE(n == count || n == count + 1) << text;
        count = n;
        if (n == 1) {
            // Six commas separate seven values. This is looked at with a count of 1, when the file
            // holds a single game.
            EXPECT_EQ(std::count(text.begin(), text.end(), ','), 6) << "seven values: " << text;
        }
    }
    // Without at least one counted game the loop above would pass on empty text alone.
    EXPECT_GE(count, 1);
}

// Each logged shot, replayed on a fresh match simulator from the logged balls, seed and
// values, leaves the balls where the next logged shot found them.
TEST_F(AiBattle, EachLoggedShotReplaysToTheNextEntryBitForBit) {
    settings.seed = 11;
    settings.pairs = Pairs({{Row(255262), Row(255262)}});
    // The shooter's last evaluation before firing is the fired shot: the evaluation
    // simulator ends where the match simulator ends.
    std::vector<std::string> differ;
    int judged = 0;
    settings.hooks = [&](AiBattleGameManager& m) {
        Record(m);
        auto recorded = m.onShot;
        // Wraps Record's callback as a copy, then compares the two simulators while both still
        // hold the end of this shot.
        m.onShot = [&, recorded](const Shot& r) {
            recorded(r);
            const auto* shooter = r.shooter == 0 ? m.AiPlayer1.get() : m.AiPlayer2.get();
            // With no target ball or a negative power there is no evaluation to compare with, so
            // the shot is not judged.
            if (shooter->maxAISolve.targetBall == nullptr || shooter->maxAISolve.power < 0.0f) {
                return; // nothing was re-checked before this shot
            }
            judged += 1;
            const auto& ai = m.PhysicsPredictionAi()->ballsListener;
            const auto& match = m.PhysicsPredictionManager()->ballsListener;
            for (size_t i = 0; i < match.size(); ++i) {
                // Exact comparison is meant: a difference in the last bit would grow over later
                // shots. Whether the ball is out must agree as well.
                if (ai[i]->PhysicsPosition != match[i]->PhysicsPosition || ai[i]->ballIsOut != match[i]->ballIsOut) {
                    differ.push_back("shot " + std::to_string(r.number) + " ball " + std::to_string(i));
                }
            }
        };
    };
    AiBattleScene scene(settings);
    scene.RunFrames([&] { return games.size() == 1; }, 400000);
    ASSERT_EQ(games.size(), 1u);
    // Guards against an empty pass, in which nearly every shot was skipped and differ stayed empty
    // for that reason.
    EXPECT_GT(judged, 5);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(differ.empty()) << differ.front();
    const PhyLogListInfo log = PhyLogListInfo::FromJson(logs[0]);
    const std::vector<Shot>& fired = gameShots[0];
    // Entry k of the log and fired[k] must be the same shot, since the loop below takes inHand
    // from one and the balls from the other.
    ASSERT_EQ(log.data.size(), fired.size());

    // Outside the test mode the fresh simulator reports to nobody.
    using Voru::Core::Rule::PlayModeController;
    PlayModeController::playMode = Voru::Core::Rule::PlayMode::PlayerAI;
    PhysicsPrediction::PhysicsPredictionManager sim;
    sim.Init();
    int compared = 0;
    // The last shot has no later entry to compare with, so the loop stops one short.
    for (size_t k = 0; k + 1 < log.data.size(); ++k) {
        const PhyLogInfo& shot = log.data[k];
        // One simulator serves all the shots, so each round starts with every ball out and at
        // rest. Only the logged balls come back, and a ball potted earlier stays out.
        for (auto& b : sim.ballsListener) {
            b->ballIsOut = true;
            b->v = b->w = float3{};
        }
        sim.NotInHoleBallsList.clear();
        for (const auto& lb : shot.ballList) {
            BallListener& b = *sim.ballsListener[static_cast<size_t>(lb.ID)];
            // The ball's ID is its index in ballsListener. The physics and the local values are
            // set together so that they agree before the shot.
            b.PhysicsPosition = b.localPosition = float3{lb.pos.x, lb.pos.y, lb.pos.z};
            b.rot = b.localRotation =
                Engine::quaternion{lb.rot.value.x, lb.rot.value.y, lb.rot.value.z, lb.rot.value.w};
            b.ballIsOut = false;
            b.pocket = nullptr;
            b.pocketId = -1;
            b.IsInHoleing = false;
        }
        // Runs after the logged balls are placed, because it goes by ballIsOut. It fills the list
        // in ballsListener order, whatever the order in the log.
        for (auto& b : sim.ballsListener) {
            if (!b->ballIsOut) {
                sim.NotInHoleBallsList.push_back(b.get());
            }
        }
        ASSERT_TRUE(sim.RunShot(shot.I, shot.x, shot.z, shot.phi, {shot.cue.x, shot.cue.y}, shot.deviation, true,
                                shot.randSeed));
        const PhyLogInfo& next = log.data[k + 1];
        const bool placed = fired[k + 1].inHand;
        for (const auto& lb : next.ballList) {
            const BallListener& b = *sim.ballsListener[static_cast<size_t>(lb.ID)];
            // The cue ball is skipped only if the next shot was taken in hand, and ball 8 only if
            // the re-run potted it; otherwise both are compared like the rest.
            if ((lb.ID == 0 && placed) || (lb.ID == 8 && b.ballIsOut)) {
                continue; // the cue ball in hand, the black put back
            }
            EXPECT_FALSE(b.ballIsOut) << "shot " << k + 1 << " ball " << lb.ID;
            EXPECT_EQ(b.PhysicsPosition.x, lb.pos.x) << "shot " << k + 1 << " ball " << lb.ID;
            EXPECT_EQ(b.PhysicsPosition.z, lb.pos.z) << "shot " << k + 1 << " ball " << lb.ID;
            compared += 1;
        }
        // And no ball the re-run keeps on the table is missing from the next entry.
        for (const auto& b : sim.ballsListener) {
            bool listed = false;
            for (const auto& lb : next.ballList) {
                listed = listed || lb.ID == b->ID;
            }
            EXPECT_TRUE(b->ballIsOut || listed) << "shot " << k + 1 << " ball " << b->ID;
        }
    }
    // The mode is static and the scene is still alive, so its own mode is back before it is
    // destroyed.
    PlayModeController::playMode = Voru::Core::Rule::PlayMode::TwoAiBattle;
    EXPECT_GT(compared, 20);
}

// A broken table (an embedded or an off-table ball) aborts the game with its entry in
// "AIRoomParam.txt"; the replay keeps the pair's skills. After the replay limit the pair
// counts as undecided and the series moves on.
TEST_F(AiBattle, ABrokenTableAbortsAndTheReplayKeepsTheSkills) {
    struct Case {
        bool embedded;
        const char* log;
        const char* entry;
    };
    for (const Case& c : {Case{true, "[AiBattle] Abort Embedded", "is embedded!  Pos1:"},
                          Case{false, "[AiBattle] Abort with Out Of Table",
                               "is out of table!  Physics Position:(9.0000000, 0.0000000, 9.0000000)"}}) {
        SCOPED_TRACE(c.log);
        fs::remove_all(dir);
        fs::create_directories(dir);
        games.clear();
        lines.clear();
        settings.seed = 3;
        settings.replayLimit = 1;
        // The second pair is the first with its sides swapped, so the id in seat 0 shows which
        // pair is playing: 255262 for the first, 0 for the second.
        settings.pairs = Pairs({{Row(255262, 90), Row(0, 10)}, {Row(0, 10), Row(255262, 90)}});
        settings.hooks = [this](AiBattleGameManager& m) { Record(m); };
        AiBattleScene scene(settings);
        AiBattleGameManager& m = scene.Match();
        // Read straight after construction, so the first pair is already seated without any frame
        // having run.
        const float power1 = m.AiPlayer1->AI_MaxPower;
        const float power2 = m.AiPlayer2->AI_MaxPower;
        // If both limits were equal, a replay with swapped sides would go unnoticed. If the first
        // were the basic value, so would a replay that lost its skills.
        ASSERT_NE(power1, power2) << "the two rows give different limits";
        ASSERT_NE(power1, static_cast<float>(Voru::Core::Physics::PhysicsStaticParams::BasicForceValuePower));
        // Spoils the table in one of two ways: ball 5 is put exactly on ball 6, or ball 3 far
        // outside the cushions. It is called once per abort, as the replay sets up the balls anew.
        const auto breakTable = [&] {
            auto& balls = m.PhysicsPredictionManager()->ballsListener;
            if (c.embedded) {
                balls[5]->PhysicsPosition = balls[6]->PhysicsPosition;
            } else {
                balls[3]->PhysicsPosition = float3{9.0f, 0.0f, 9.0f};
            }
        };
        // Taken before the abort, because the entry must name the seed of the broken game and not
        // that of its replay.
        const std::int64_t seed = m.startRandSeed;
        Engine::Debug::Capture capture;
        breakTable();
        // Ends the shot by hand, so the table check runs on exactly these positions with no
        // physics step in between.
        m.OnEndShot();
        EXPECT_TRUE(capture.Contains(c.log));
        const std::string entries = ReadOr(dir / "AIRoomParam.txt");
        EXPECT_NE(entries.find(c.entry), std::string::npos) << entries;
        EXPECT_NE(entries.find("rand:" + std::to_string(seed) + "\n"), std::string::npos);
        EXPECT_NE(entries.find("p1.id = 255262;"), std::string::npos);
        // The same pair again, same sides, with its own skills (not the basic limits).
        EXPECT_EQ(m.AiPlayer1->AI_MaxPower, power1);
        EXPECT_EQ(m.AiPlayer2->AI_MaxPower, power2);
        // The index stays at 0 and no game is reported, as an abort within the limit is not a
        // result.
        EXPECT_EQ(AiBattleGameManager::MatchDataIndex, 0);
        EXPECT_TRUE(games.empty());
        // The second abort passes the limit: undecided, and the next pair plays.
        breakTable();
        m.OnEndShot();
        ASSERT_EQ(games.size(), 1u);
        EXPECT_FALSE(games[0].decided);
        // With a replay limit of 1 the first abort leads to a replay and the second ends the pair,
        // and the report then gives 1.
        EXPECT_EQ(games[0].aborts, 1);
        EXPECT_EQ(AiBattleGameManager::MatchDataIndex, 1);
        EXPECT_EQ(m.AIParams[0].id, 0);
    }
}

TEST_F(AiBattle, FiftyShotsAppendTheGameWithItsShotLogDigest) {
    settings.seed = 5;
    settings.pairs = Pairs({{Row(255262), Row(562499)}});
    AiBattleScene scene(settings);
    AiBattleGameManager& m = scene.Match();
    // Waits for the first logged shot, so that there is a log to take the digest of.
    scene.RunFrames([&] { return m.logInfo && !m.logInfo->data.empty(); }, 100000);
    ASSERT_TRUE(m.logInfo && !m.logInfo->data.empty());
    // 25 and 25 make the 50 of the cap, which saves playing fifty shots.
    m._shotCount = {25, 25};
    // Digest and seed are read before the next frames run: the game is then replayed from the
    // start, and neither could be read from the manager any more.
    const std::string md5 = Velmo::Core::Tools::Digest::Md5Hex(m.logInfo->ToJson());
    const std::int64_t seed = m.startRandSeed;
    ASSERT_EQ(md5.size(), 32u);
    Engine::Debug::Capture capture;
    // The shot the simulator reports next frame ends the game at the cap.
    scene.RunFrames([&] { return fs::exists(dir / "AITestErrorInfo.txt"); }, 10000);
    const std::string text = ReadOr(dir / "AITestErrorInfo.txt");
    // The file holds one JSON line with a newline. Comparing the whole text also shows that the
    // game was added just once.
    EXPECT_EQ(text, AiBattleInfo(255262, 562499, 255262, 562499, seed, md5).ToJson() + "\n");
    EXPECT_EQ(m._shotCount[0] + m._shotCount[1], 0) << "replayed from the start";
}

TEST_F(AiBattle, ScoreDataComesFromTheRowsWithPocketScoresInThousandths) {
    settings.seed = 5;
    // Each field gets its own value, so a mix-up between two of them would show. The pocket scores
    // are divided by 1000, 1500 becoming 1.5 and 250 becoming 0.25; the others keep their value.
    AISkillModel a = Row(255262);
    a.basicScore = 40;
    a.eightBall = 7;
    a.cornerPocket = 1500;
    a.sidePocket = 250;
    a.rating = 1234;
    settings.pairs = Pairs({{a, Row(0)}});
    AiBattleScene scene(settings);
    AiBattleGameManager& m = scene.Match();
    // The match and its simulator each have their own game logic with its own player data, and
    // both must get the scores.
    for (auto* players : {&m.GameLogic->PlayerData, &m.PhysicsPredictionManager()->gameLogic->PlayerData}) {
        const auto& s = players->Players[0].PlayerScoreData;
        EXPECT_EQ(s.basicScore, 40);
        EXPECT_EQ(s.eightBall, 7.0f);
        EXPECT_EQ(s.cornerPocket, 1.5f);
        EXPECT_EQ(s.sidePocket, 0.25f);
        EXPECT_EQ(s.rating, 1234.0f);
        EXPECT_EQ(players->Players[1].PlayerScoreData.cornerPocket, 0.0f);
    }
}

TEST(AiBattleRecords, OnlyAGoodSixBallBreakIsUploaded) {
    // The good break sits exactly on the limits, 13000 for the cue scores and 5000 for the pocket
    // scores. Each case changes one field, so one point less, or 5 or 7 balls instead of 6, is
    // enough to refuse it.
    Voru::Core::Score::TableScoreResult good;
    good.BallInPocketCount = 6;
    good.ScoreWhite2BallSolid = good.ScoreWhite2BallStripe = 13000;
    good.ScoreBall2PocketSolid = good.ScoreBall2PocketStripe = 5000;
    EXPECT_TRUE(AiBattleRecords::IsGoodBreak(good));
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        void (*change)(Voru::Core::Score::TableScoreResult&);
    };
    for (const Case& c : {
             Case{"5 balls", [](auto& r) { r.BallInPocketCount = 5; }},
             Case{"7 balls", [](auto& r) { r.BallInPocketCount = 7; }},
             Case{"solid cue score", [](auto& r) { r.ScoreWhite2BallSolid = 12999; }},
             Case{"stripe cue score", [](auto& r) { r.ScoreWhite2BallStripe = 12999; }},
             Case{"solid pocket score", [](auto& r) { r.ScoreBall2PocketSolid = 4999; }},
             Case{"stripe pocket score", [](auto& r) { r.ScoreBall2PocketStripe = 4999; }},
             Case{"foul", [](auto& r) { r.HasFoul = true; }},
         }) {
        auto r = good;
        c.change(r);
        EXPECT_FALSE(AiBattleRecords::IsGoodBreak(r)) << c.what;
    }
}

// The break study starts with the scene, needs no pairs, and fires break after break;
// only the good ones reach the break server.
TEST_F(AiBattle, TheBreakStudyRatesBreakAfterBreak) {
    TestSupport::TestHttpServer server;
    server.SetResponse("uploadControlData", "ok");
    // The address is static, so it is kept here and put back once the scene is gone.
    const std::string saved = OpenTableScoreHttpHelper::BreakServerUrl;
    OpenTableScoreHttpHelper::BreakServerUrl = server.BaseUrl();
    settings.seed = 9;
    settings.mode = AIBattleMatchMode::OpenTableScore;
    std::vector<AiBattleGameManager::BreakReport> breaks;
    settings.hooks = [&](AiBattleGameManager& m) {
        // Holds breaks by reference; the list is declared outside the inner block and so outlives
        // the scene.
        m.onBreak = [&](const AiBattleGameManager::BreakReport& r) { breaks.push_back(r); };
    };
    {
        // The block destroys the scene before the address goes back and before the requests are
        // counted.
        AiBattleScene scene(settings);
        scene.RunFrames([&] { return breaks.size() >= 6; }, 10000);
        // The condition is never true, so all 50 frames run. Breaks reported in them join the list
        // as well and are counted below.
        scene.RunFrames([] { return false; }, 50); // an upload in flight ends
    }
    OpenTableScoreHttpHelper::BreakServerUrl = saved;
    ASSERT_GE(breaks.size(), 6u);
    size_t good = 0;
    for (const auto& b : breaks) {
        // The strength is stored times 100000, from 2800 up to but not including 3700.
        EXPECT_GE(b.shot.I, 2800 * 100000);
        EXPECT_LT(b.shot.I, 3700 * 100000);
        EXPECT_EQ(b.shot.CueY, 100000);
        // Fourteen commas separate fifteen entries, one for each ball of the rack.
        EXPECT_EQ(std::count(b.shot.BallOrderIndex.begin(), b.shot.BallOrderIndex.end(), ','), 14);
        EXPECT_EQ(b.uploaded, AiBattleRecords::IsGoodBreak(b.result));
        // Counts the breaks marked as uploaded; the server must have seen exactly that many
        // requests, so neither a lost nor a doubled upload passes.
        good += b.uploaded ? 1 : 0;
    }
    EXPECT_NE(breaks[0].shot.RandSeed, breaks[1].shot.RandSeed);
    EXPECT_EQ(server.RequestCount(), good);
}

// Pairs from the pair server: each batch played, then the next one asked for; a server
// that keeps failing makes the fetch give up, naming it.
TEST_F(AiBattle, PairsComeFromThePairServerBatchAfterBatch) {
    TestSupport::TestHttpServer server;
    // The server gives this same batch of one pair each time, so a second game can only come from
    // a second request. The second player leaves out several fields, and the pair is played all
    // the same.
    server.SetResponse("getAiBattleDifList", R"([{"ai1": {"id": 255262, "evaluate": 1, "deviation": 10,
        "powerAccuracy": 5, "aiType": 1, "power": 50, "spin": 50, "line": 50, "accuracy": 50, "roomId": 42},
        "ai2": {"id": 7, "evaluate": 1, "deviation": 5, "powerAccuracy": 3, "aiType": 1, "power": 50}}])");
    const std::string saved = AIBattleHttpHelper::PairServerUrl;
    AIBattleHttpHelper::PairServerUrl = server.BaseUrl();
    settings.seed = 4;
    settings.mode = AIBattleMatchMode::RandomTwoAiScore;
    settings.hooks = [this](AiBattleGameManager& m) { Record(m); };
    {
        AiBattleScene scene(settings);
        scene.RunFrames([&] { return games.size() == 2; }, 800000);
        // Read inside the block, while the match still exists; 42 is the roomId of the first
        // player in the batch.
        EXPECT_EQ(scene.Match().ShotData.roomId, 42);
    }
    AIBattleHttpHelper::PairServerUrl = saved;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].player1.id, 255262);
    EXPECT_EQ(games[1].player2.id, 7);
    EXPECT_GE(server.RequestCount(), 2u);
    EXPECT_EQ(server.Requests()[0].path, "/getAiBattleDifList");
}

TEST_F(AiBattle, APairServerThatKeepsFailingEndsTheSeries) {
    TestSupport::TestHttpServer server;
    server.RefuseAll(true);
    const std::string saved = AIBattleHttpHelper::PairServerUrl;
    const int limit = AIBattleHttpHelper::RetryLimit;
    AIBattleHttpHelper::PairServerUrl = server.BaseUrl();
    // Two tries keep the test short; the limit is static and is put back below.
    AIBattleHttpHelper::RetryLimit = 2;
    settings.mode = AIBattleMatchMode::UpdateErrScore;
    std::string failed;
    // The text is copied into a local declared before the scene, so it can still be read after the
    // scene is gone.
    settings.hooks = [&](AiBattleGameManager& m) { m.onFetchFailed = [&](const std::string& e) { failed = e; }; };
    {
        AiBattleScene scene(settings);
        scene.RunFrames([&] { return !failed.empty(); }, 20000);
    }
    AIBattleHttpHelper::PairServerUrl = saved;
    AIBattleHttpHelper::RetryLimit = limit;
    // This mode asks "/CreateAi", unlike the random mode above, and the message gives the full
    // address.
    EXPECT_NE(failed.find(server.BaseUrl() + "/CreateAi"), std::string::npos) << failed;
    // The limit counts tries in total: 2 means two requests, not one and two repeats.
    EXPECT_EQ(server.RequestCount(), 2u);
}

} // namespace
