#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/Tools/Digest.h"
#include "match/AiBattleInfo.h"
#include "match/PhyLogListInfo.h"
#include "match/detail/AveragesFile.h"

namespace {

using Voru::Match::detail::AveragesFile;

TEST(AiBattleInfo, JsonInFieldOrderWithTheShotLogsMd5) {
    PhyLogListInfo log;
    log.data.emplace_back(std::vector<Voru::Core::Physics::BallListener*>{}, 3000.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                          0.0f, 42);
    const std::string md5 = Velmo::Core::Tools::Digest::Md5Hex(log.ToJson());
    ASSERT_EQ(md5.size(), 32u);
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
    EXPECT_EQ(AveragesFile::Fold(first + "\n", b), "0.5,0,0.5,1,0,0,0/2");
    EXPECT_EQ(AveragesFile::Fold("0.5,0,0.5,1,0,0,0/2", a), "0.6666667,0,0.33333334,1,0,0,0/3");
}

TEST(AveragesFile, ABadFileIsLeftAsItIsNamingIt) {
    const std::vector<float> seven(7, 1.0f);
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
