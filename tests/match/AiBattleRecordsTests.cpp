/*
 * Checks the texts and number lists that record AI battles: the battle's JSON, the averages file,
 * the room parameter text, the hole rounds and the shot record. Most tests call one pure function
 * and compare its whole output, so a change of field order, float formatting or line ending fails
 * here. The averages file is also driven on disk: each game is folded into the text left by the
 * game before, and a file that can't be parsed must survive unchanged. That test works in its own
 * temporary folder, which it removes as its last step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/Tools/Digest.h"
#include "match/AiBattleInfo.h"
#include "match/PhyLogListInfo.h"
#include "match/detail/AiBattleRecords.h"
#include "match/detail/AveragesFile.h"

namespace {

using Voru::Match::detail::AveragesFile;

TEST(AiBattleInfo, JsonInFieldOrderWithTheShotLogsMd5) {
    PhyLogListInfo log;
    log.data.emplace_back(std::vector<Voru::Core::Physics::BallListener*>{}, 3000.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                          0.0f, 42);
    // The expected digest is computed from the same log rather than written out, so this test pins
    // the battle's JSON and leaves the log's own format free.
    const std::string md5 = Velmo::Core::Tools::Digest::Md5Hex(log.ToJson());
    ASSERT_EQ(md5.size(), 32u);
    // The seed is larger than 32 bits can hold, so a narrowing anywhere on the way to the JSON
    // would show.
    const AiBattleInfo info(255262, 562499, 255262, 562499, 987654321012, md5);
    EXPECT_EQ(info.ToJson(), "{\"player1Id\":255262,\"player2Id\":562499,\"idx1\":255262,\"idx2\":562499,"
                             "\"randSeed\":987654321012,\"resultMD5\":\"" +
                                 md5 + "\"}");
}

TEST(AveragesFile, FirstGameThenRunningAverages) {
    const std::vector<float> a{1, 0, 0, 1, 0, 0, 0};
    const std::vector<float> b{0, 0, 1, 1, 0, 0, 0};
    const std::string first = AveragesFile::Fold("", a);
    EXPECT_EQ(first, "1,0,0,1,0,0,0/1");
    // The text holds the averages, a slash and the number of games. Each value becomes (old * n +
    // new) / (n + 1): the first goes from 1 over one game to (1 * 1 + 0) / 2 = 0.5, and then to
    // (0.5 * 2 + 1) / 3 = 0.6666667. A trailing newline is accepted on reading and not written
    // back.
    EXPECT_EQ(AveragesFile::Fold(first + "\n", b), "0.5,0,0.5,1,0,0,0/2");
    EXPECT_EQ(AveragesFile::Fold("0.5,0,0.5,1,0,0,0/2", a), "0.6666667,0,0.33333334,1,0,0,0/3");
}

TEST(AveragesFile, ABadFileIsLeftAsItIsNamingIt) {
    const std::vector<float> seven(7, 1.0f);
    // In order: too few values, no count, a zero count, a value that is no number, letters after
    // the count, an empty field and one value too many.
    for (const char* bad : {"1,0,0/1", "1,0,0,1,0,0,0", "1,0,0,1,0,0,0/0", "1,0,0,1,0,0,x/3", "1,0,0,1,0,0,0/2a",
                            "1,0,0,1,,0,0/2", "1,0,0,1,0,0,0,1/2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)AveragesFile::Fold(bad, seven), std::invalid_argument);
    }

    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("voru-avg-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "AIHoleRoundResult.txt";
    std::string error;
    // No file exists yet, so this call starts it with seven ones and a count of 1; the next folds
    // in zeros, giving (1 + 0) / 2 = 0.5.
    ASSERT_TRUE(AveragesFile::Add(file, seven, error)) << error;
    ASSERT_TRUE(AveragesFile::Add(file, std::vector<float>(7, 0.0f), error)) << error;
    auto read = [&] {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(), "0.5,0.5,0.5,0.5,0.5,0.5,0.5/2");

    {
        // The inner scope closes the stream, so the text is on disk before Add reads it.
        std::ofstream out(file, std::ios::trunc);
        out << "written by hand";
    }
    EXPECT_FALSE(AveragesFile::Add(file, seven, error));
    EXPECT_NE(error.find("AIHoleRoundResult.txt"), std::string::npos) << error;
    EXPECT_EQ(read(), "written by hand");

    // A folder where the file should be cannot be read: left alone too.
    const auto folder = dir / "AIHoleRoundIndex.txt";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(AveragesFile::Add(folder, std::vector<float>(8, 1.0f), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

using Voru::Match::detail::AiBattleRecords;

TEST(AiBattleRecords, RoomParamsTextLayout) {
    Voru::Core::AI::AIParamModel p1{255262, 1, 2, 3, 4, 0, 0, 9, 1, 5, 2};
    Voru::Core::AI::AIParamModel p2{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    EXPECT_EQ(AiBattleRecords::RoomParamsText(p1, p2, 123456789, "[BallCheck] Ball 3 is out of table!"),
              "// AIParam0:\n"
              "p1.id = 255262;p1.aiType = 1;p1.punch = 2;p1.powerAccuracy = 3;p1.spinAccuracy = 4;"
              "p1.spinPreference = 0;p1.avoidFoul = 0;p1.deviation = 9;p1.cueFlip = 1;p1.ballFlip = 5;"
              "p1.evaluate = 2;\n"
              "// AIParam1:\n"
              "p2.id = 0;p2.aiType = 0;p2.punch = 0;p2.powerAccuracy = 1;p2.spinAccuracy = 0;"
              "p2.spinPreference = 0;p2.avoidFoul = 0;p2.deviation = 1;p2.cueFlip = 0;p2.ballFlip = 0;"
              "p2.evaluate = 1;\n"
              "rand:123456789\n"
              "strError:[BallCheck] Ball 3 is out of table!\n\n" +
                  std::string(55, '-'));
}

TEST(AiBattleRecords, HoleRoundsSortStablyAndSkipAnUnclearedGroup) {
    std::array<int, 16> turns{};
    turns.fill(-1);
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8}) {
        turns[static_cast<size_t>(id)] = id; // turn number = id, to show the order
    }
    // Balls 5 and 2 fell in the same round: the stable order keeps them as listed.
    const std::vector<AiBattleRecords::HoleBall> balls{{5, true, 3}, {1, true, 0}, {2, true, 3}, {3, true, 4},
                                                       {4, true, 6}, {6, true, 7}, {7, true, 8}, {8, true, 10}};
    // Sorted by round the balls stand at 0, 3, 3, 4, 6, 7, 8, 10. The gaps between neighbours are
    // 3, 0, 1, 2, 1, 1, 2, and the result holds a 1 where a gap is larger than one round. The
    // index list holds the turn numbers in that same order.
    const auto v = AiBattleRecords::HoleRounds(balls, turns);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->result, (std::vector<float>{1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(v->index, (std::vector<float>{1, 5, 2, 3, 4, 6, 7, 8}));

    auto uncleared = balls;
    uncleared[4].pocketed = false;
    EXPECT_FALSE(AiBattleRecords::HoleRounds(uncleared, turns).has_value());
}

TEST(AiBattleRecords, ShotDirectionInDegreesNeverNaN) {
    EXPECT_FLOAT_EQ(AiBattleRecords::ShotDirection(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AiBattleRecords::ShotDirection(1.0f, 0.0f), 90.0f);
    // The angle is unsigned and measured from the second axis: the cosine is -3 / 4.243 = -0.707,
    // hence 135. A zero or tiny vector has no usable direction and reads as 90, the angle whose
    // cosine is 0.
    EXPECT_FLOAT_EQ(AiBattleRecords::ShotDirection(-3.0f, -3.0f), 135.0f);
    EXPECT_FLOAT_EQ(AiBattleRecords::ShotDirection(0.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(AiBattleRecords::ShotDirection(0.0f, 1e-6f), 90.0f);
}

TEST(AiBattleRecords, ShotRecordTakesTheShotAndTheShootersRow) {
    Voru::Core::AI::AISkillModel shooter;
    shooter.id = 562499;
    shooter.power = 80;
    shooter.accuracy = 65;
    shooter.cornerPocket = 4200;
    Voru::Core::AI::AISkillModel other;
    other.id = 255262;
    other.power = 10;
    AiBattleBlogShotData shot;
    AiBattleRecords::CopyRows(shot, shooter, other);
    // Two powers meet in one record: the shooter's skill of 80 lands in test_power, the strength
    // of this shot, 0.75, in power.
    AiBattleRecords::LogShot(shot, 1.0f, 0.0f, 0.75f, 0.5f, -0.25f, 0.3f);
    EXPECT_EQ(shot.user_id, "562499");
    EXPECT_EQ(shot.aiid, "255262");
    EXPECT_EQ(shot.test_power, 80);
    EXPECT_EQ(shot.test_accuracy, 65);
    EXPECT_EQ(shot.cornerPocket, 4200);
    EXPECT_FLOAT_EQ(shot.direction, 90.0f);
    EXPECT_FLOAT_EQ(shot.power, 0.75f);
    EXPECT_FLOAT_EQ(shot.deviation, 0.5f);
    EXPECT_FLOAT_EQ(shot.side_spin, -0.25f);
    EXPECT_FLOAT_EQ(shot.top_back_spin, 0.3f);
}

} // namespace
