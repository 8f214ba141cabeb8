// The opponent's debug buffers and their dated files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ai/AiLogicSolverBase.h"
#include "ai/GameDebugUtils.h"
#include "physics/Physics.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogBuffers.h"
#include "rules/BaseGameLogic.h"
#include "scenes/AiTable.h"

using Voru::Core::AI::AIBase;
using Voru::Core::Logger::GameDebugUtils;
namespace fs = std::filesystem;

namespace {

// Data path, clock override, log buffers and the AIBase flags are process-wide, so the constructor
// sets up its own state and the destructor undoes it; otherwise one test's settings would reach
// the next.
class DebugLog : public ::testing::Test {
protected:
    DebugLog() {
        dir = fs::temp_directory_path() /
              ("voru-ai-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by a run that never reached the destructor would break the checks that a file
        // does not exist.
        fs::remove_all(dir);
        Engine::AppPaths::SetDataPath(dir);
        // With the day pinned to 2024-01-31, the tag "AI" always maps to AI20240131.txt and the
        // tests can name the files literally.
        Engine::DateTime::SetLocalOverride([] {
            Engine::DateTime d;
            d.year = 2024;
            d.month = 1;
            d.day = 31;
            return d;
        });
        Engine::LogBuffers::ClearAll();
    }
    ~DebugLog() override {
        Engine::DateTime::SetLocalOverride(nullptr);
        Engine::AppPaths::Reset();
        Engine::LogBuffers::ClearAll();
        // Switched off here rather than at the end of a test body, so a test that leaves early
        // cannot keep logging on for others.
        AIBase::EnableLog = false;
        AIBase::EnableScoreLog = false;
        fs::remove_all(dir);
    }
    // Binary mode keeps line ends untranslated for the exact comparisons. A missing file reads as
    // an empty string, so an empty result does not prove that the file exists.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path File(const std::string& name) const { return Engine::Application::persistentDataPath() / name; }

    fs::path dir;
};

} // namespace

TEST_F(DebugLog, DatedFilesHoldOnlyWhatCameSinceTheLastWrite) {
    EXPECT_EQ(GameDebugUtils::DatedFileName("AI"), "AI20240131.txt");
    GameDebugUtils::WriteToFile("AI"); // no such tag: nothing
    // Clearing an unknown tag must not create it, which the next check confirms.
    GameDebugUtils::ClearContent("AI");
    EXPECT_FALSE(Engine::LogBuffers::Has("AI"));
    // The pieces of one call are joined without a separator and each call ends in one newline:
    // "one " and "two" become "one two\n".
    GameDebugUtils::AppendLog("AI", {"one ", "two"});
    GameDebugUtils::AppendLog("AI", {"three"});
    GameDebugUtils::WriteToFile("AI");
    EXPECT_EQ(Read(File("AI20240131.txt")), "one two\nthree\n");
    EXPECT_EQ(Engine::LogBuffers::Get("AI"), "");
    // An empty buffer writes no file: the first one stays as it was.
    GameDebugUtils::WriteToFile("AI");
    EXPECT_EQ(Read(File("AI20240131.txt")), "one two\nthree\n");
    GameDebugUtils::AppendLog("AI", {"four"});
    GameDebugUtils::WriteToFile("AI");
    // Same day, same file name: the second write replaces the earlier text instead of adding to
    // it.
    EXPECT_EQ(Read(File("AI20240131.txt")), "four\n");
    GameDebugUtils::AppendLog("AIScore", {"x"});
    GameDebugUtils::ClearContent("AIScore");
    GameDebugUtils::WriteToFile("AIScore");
    EXPECT_FALSE(fs::exists(File("AIScore20240131.txt")));
}

TEST_F(DebugLog, FailedWriteKeepsTheBufferAndSaysWhy) {
    // The data folder is a plain file: nothing can be written below it.
    fs::create_directories(dir.parent_path());
    // The unnamed stream closes at the end of this statement, so the plain file already stands in
    // the folder's place when the write is tried.
    std::ofstream(dir) << "not a folder";
    GameDebugUtils::AppendLog("AI", {"kept"});
    Engine::Debug::Capture log;
    GameDebugUtils::WriteToFile("AI");
    // Unlike after a successful write, the text stays buffered and a later write can still deliver
    // it.
    EXPECT_EQ(Engine::LogBuffers::Get("AI"), "kept\n");
    EXPECT_TRUE(log.Contains("[GameDebugUtils] WriteTextFile"));
    // A name with a folder part is refused, its callback not run.
    fs::remove(dir);
    bool called = false;
    GameDebugUtils::WriteTextFile("../x.txt", "text", [&] { called = true; });
    // Empty text skips the callback too; one flag covers both refusals because it is checked only
    // after the second.
    GameDebugUtils::WriteTextFile("ok.txt", "", [&] { called = true; });
    EXPECT_FALSE(called);
    // Nothing exists at the data path now, so success also needs the folder to be created on the
    // way. The flag is checked right after the call, so the callback must run before it returns.
    GameDebugUtils::WriteTextFile("ok.txt", "text", [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(Read(File("ok.txt")), "text");
}

TEST_F(DebugLog, LinesOfOneDecision) {
    Voru::App::AiTable table{VORU_CONTENT_DIR};
    table.MidGame();
    table.scene.Game().GameLogic->SetTurn(1);
    AIBase::EnableLog = true;
    AIBase::EnableScoreLog = true;
    auto p = table.MakePlayer(Voru::App::DefaultRow(), {});
    p->CalculateAI();
    // Right after the search starts: the table, the rules, the parameters, the targets.
    const std::string start = Engine::LogBuffers::Get("AI");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(start.rfind("[AITest] Predict Manager Ball Pos: \nID 0  pos (-0.3000000, 0.0000000, 0.1000000)\n", 0), 0u)
        << start.substr(0, 200);
    for (const char* line :
         {"[AITest] Predict Logic: \nTurnId 1 RoundId ", "[AITest] tableIsOpened: False\n",
          "[AITest] playersHasBallType: True\n", "[AITest] cueBallInHand: False\n", "[AITest] AI_Deviation 7\n",
          "[AITest] AI_MaxPower 2800\n", "[AITest] SpinList: \n[AITest] i: 0 spin (0.5000000, 1.0000000)\n",
          "[AITest] Target: \n[AITest] i: 0 target 9\n"}) {
        EXPECT_NE(start.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(Engine::LogBuffers::Get("AIScore"), "[AIScore] start\n");
    // No solver: the fired shot is the cleared one, with its result lines; both files written.
    p->StartAIShot();
    table.RunFrames([&] {
        p->Update();
        return !p->HasCalculateAI;
    });
    const std::string ai = Read(File("AI20240131.txt"));
    EXPECT_NE(ai.find("[AITest] CalculateResult: \n[AITest] I: "), std::string::npos);
    EXPECT_NE(ai.find(" rand " + std::to_string(Voru::Core::Physics::Physics::Instance().randSeedAfterShot) + "\n"),
              std::string::npos);
    // The second position is the first times 100000, with two decimals: -0.3 becomes -30000.00 and
    // 0.1 becomes 10000.00.
    EXPECT_NE(ai.find(" whiteballPos (-0.3000000, 0.0000000, 0.1000000) luaWhiteBallPos (-30000.00, 0.00, 10000.00)"),
              std::string::npos);
    // With no solver no candidate is scored, so the start line is all the score file holds.
    EXPECT_EQ(Read(File("AIScore20240131.txt")), "[AIScore] start\n");
    EXPECT_EQ(Engine::LogBuffers::Get("AI"), "");
}

TEST_F(DebugLog, ScoreLinesOfOneCandidate) {
    Voru::App::AiTable table{VORU_CONTENT_DIR};
    table.MidGame();
    AIBase::EnableScoreLog = true;
    auto p = table.MakePlayer(Voru::App::DefaultRow(), {});
    // CalculateAI is not run here, so the targets and the cue ball position are set by hand before
    // scoring.
    p->RefreshTargets();
    p->WhiteBallPos = table.manager->ballsListener[0]->PhysicsPosition;
    const Engine::float3 aim = table.manager->ballsListener[9]->PhysicsPosition - p->WhiteBallPos;
    // The aim goes in as z before x. The 3 and 1500 return in the log as score and force, the 9
    // and last 0 as ballId and pocketid.
    p->preScoreCalculate(3.0f, 1500.0f, 0.0f, 0.0f, 0.0f, aim.z, aim.x, 9, false, 0);
    const std::string s = Engine::LogBuffers::Get("AIScore");
    EXPECT_EQ(s.rfind("[AIScore] score 3 force 1500 ballx 0 bally 0 phi 0 cuePivotx ", 0), 0u) << s.substr(0, 120);
    EXPECT_NE(s.find(" ballId 9 pocketid 0\n[AIScore] ballId 0 in to hole "), std::string::npos);
    EXPECT_NE(s.find("[AIScore] ballId 15 in to hole "), std::string::npos);
    EXPECT_NE(s.find("[AIScore] PlayerId 1 ai myBallInHole =  "), std::string::npos);
    EXPECT_NE(s.find("[AIScore] Final PlayerId 1 score =  "), std::string::npos);
    EXPECT_NE(s.find("[AIScore] DisVariance PlayerId 1 ai targetList =  9, 10, 11, 12, 13, 14, 15, \n"),
              std::string::npos);
}
