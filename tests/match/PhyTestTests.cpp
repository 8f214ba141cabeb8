// The physics check scene on a set-up match: its fixed shot's log lines.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "match/map/PhyTest.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionResult.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionManager.h"

using namespace Voru::App;
using Voru::Core::Physics::PhysicsStaticParams;

namespace {

// The physics constants are static and running the check changes them, so the fixture saves them
// as a string and writes them back when it ends; otherwise the check's values would reach later
// tests. The destructor body runs before the members go, so the constants are restored while the
// scene still exists.
class PhysicsCheck : public ::testing::Test {
protected:
    // The members are built before this body runs, so the saved string holds the constants as the
    // scene's set-up left them.
    PhysicsCheck() : scene(Settings()) { params = PhysicsStaticParams::ParamsToString(); }
    ~PhysicsCheck() override { PhysicsStaticParams::LogToParams(params); }

    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = 3;
        return s;
    }
    std::vector<std::string> CheckLines() const {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can only match at the start of a message, so this is
        // a prefix test.
        for (const std::string& m : capture.Messages())
            if (m.rfind("[PhyTest]", 0) == 0)
                lines.push_back(m);
        return lines;
    }

    BreakScene scene;
    std::string params;
    // Declared after the scene, so what the scene logs while it is built is not in the capture.
    Engine::Debug::Capture capture;
};

TEST_F(PhysicsCheck, TheFixedShotLogsTheCueBallsPathAndSegmentsThatAddUpToTheFrames) {
    Engine::GameObject::Create("PhyTest")->AddComponent<PhyTest>();
    Engine::Runtime::RunFrame(1.0f / 60.0f);

    const std::vector<std::string> lines = CheckLines();
    // An assertion that stops the test, because the lines below index the first entry and read the
    // last.
    ASSERT_GE(lines.size(), 3u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, std::regex(R"(\[PhyTest\] totalFrameCount (\d+))"))) << lines[0];
    const int total = std::stoi(m[1]);
    EXPECT_GT(total, 10);

    const std::regex pos(R"(\[PhyTest\] ball0 pos -?\d+\.\d{7} , -?\d+\.\d{7} , -?\d+\.\d{7})");
    const std::regex segment(R"(\[PhyTest\] ball0 segment frameCount (\d+) type (Ball\w+))");
    int positions = 0;
    int counted = 0;
    std::vector<std::string> kinds;
    // Each later line must be one of two kinds. A position is tried first, and whatever is not one
    // has to be a segment or the test stops there.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (std::regex_match(lines[i], pos)) {
            ++positions;
        } else {
            ASSERT_TRUE(std::regex_match(lines[i], m, segment)) << lines[i];
            counted += std::stoi(m[1]);
            kinds.push_back(m[2]);
        }
    }
    // Segments of 12 and 30 frames, for example, would need a total of 42; an overlap or a gap
    // between segments breaks the sum.
    EXPECT_EQ(counted, total) << "the segments cover every frame once";
    EXPECT_GT(positions, 0);
    EXPECT_LT(positions, total) << "resting frames log no position";
    EXPECT_GE(kinds.size(), 2u) << "the cue ball meets something before it stops";
    EXPECT_TRUE(std::regex_match(lines.back(), segment));

    // The check's constants are in place.
    EXPECT_EQ(PhysicsStaticParams::BaseForceValue, 2600);
    EXPECT_EQ(PhysicsStaticParams::slideFriction, 30.0f);
    EXPECT_TRUE(Voru::Core::Physics::Physics::Instance().Round_Switch);
}

TEST_F(PhysicsCheck, AShotWithoutCueBallEventsLogsOneClosingSegmentOverEveryFrame) {
    auto* sim = scene.Game().PhysicsPredictionManager();
    Voru::Core::Prediction::PredictionResult result(sim);
    // The same resting balls and no events in each of the four frames, so there is no position to
    // log and the only segment is the closing one.
    for (int frame = 0; frame < 4; ++frame)
        result.AddResults(frame, sim->NotInHoleBallsList, {});
    EXPECT_EQ(PhyTest::LogLines(result, 4),
              (std::vector<std::string>{"[PhyTest] totalFrameCount 4",
                                        "[PhyTest] ball0 segment frameCount 4 type BallStopMove"}));
    // Frames asked for beyond the record are not read.
    EXPECT_EQ(PhyTest::LogLines(result, 9).front(), "[PhyTest] totalFrameCount 4");
}

TEST_F(PhysicsCheck, WithoutAMatchTheCheckSaysSoAndDoesNothing) {
    // Destroyed at once rather than at the end of a frame, so the match is already gone when the
    // component first runs.
    Engine::Object::DestroyImmediate(Engine::GameObject::Find("GameManager"));
    Engine::GameObject::Create("PhyTest")->AddComponent<PhyTest>();
    Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(capture.Contains("[PhyTest] no match to check"));
}

} // namespace
