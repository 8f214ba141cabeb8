// Shot logs on disk: creation, appending, the cap of logs, reading the folder back,
// and restoring a logged layout on a set-up match; the pocket surface helper.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/PhyLogHelper.h"
#include "match/PocketBouncinessHelper.h"
#include "physics/record/BallInfo.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResult.h"
#include "physics/record/PredictionResultPerT.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SphereCollider.h"
#include "playback/PhysicsManager.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Voru::App::BreakScene;
using Voru::App::SceneSettings;

namespace {

// Base for the log tests. PhyLogHelper keeps its switch and both lists in static members, so
// whatever one test leaves there would be seen by the next; they are therefore reset on the way in
// and again on the way out. Each test then works with a known folder and a clock it moves by hand.
class ShotLogs : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = Engine::Application::persistentDataPath();
        std::filesystem::create_directories(folder);
        second = 0;
        // File names and shot times come from this clock. The lambda reads second on each call, so
        // a test advances time just by assigning it: 65 gives 10:01:05. It captures the fixture
        // itself, which gtest destroys after each test, so TearDown has to remove the override.
        Engine::DateTime::SetLocalOverride(
            [this] { return Engine::DateTime{2026, 12, 31, 10, second / 60, second % 60, 0}; });
        PhyLogHelper::Enabled = true;
        PhyLogHelper::replayList.clear();
        PhyLogHelper::replayPathList.clear();
    }
    void TearDown() override {
        PhyLogHelper::Enabled = false;
        PhyLogHelper::replayList.clear();
        PhyLogHelper::replayPathList.clear();
        Engine::DateTime::SetLocalOverride(nullptr);
        EngineTest::TearDown();
    }
    // Counts by name prefix alone, so an empty or malformed file with the prefix counts while
    // Other.txt does not.
    int LogFiles() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            n += e.path().filename().string().starts_with("PhyLogFile");
        return n;
    }
    // Builds the smallest shot that can be restored: one ball with ID 0. Only x and the time vary,
    // which lets a test tell two shots apart by position or look one up by time.
    static PhyLogInfo Shot(float x, std::string time) {
        PhyLogInfo s;
        PhyLogBallInfo cue;
        cue.ID = 0;
        cue.pos = {x, 0, 0.1f};
        s.ballList.push_back(cue);
        s.I = 2000;
        s.time = std::move(time);
        return s;
    }

    std::filesystem::path folder;
    int second = 0;
    Engine::Debug::Capture log;
};

// Index 0 is the newest log throughout, both after creation and after reading the folder back.
TEST_F(ShotLogs, LogsAreCreatedAppendedAndReadBackNewestFirst) {
    PhyLogHelper::CreateNewLog();
    ASSERT_EQ(PhyLogHelper::replayPathList.size(), 1u);
    EXPECT_EQ(PhyLogHelper::replayPathList[0], "PhyLogFile20261231100000.txt");
    EXPECT_EQ(PhyLogHelper::replayList[0].time, "2026-12-31 10:00:00");
    // The shot goes into the newest log, at this moment the only one. The two logs created next
    // push that log to index 2, which is where it is looked up after reading back.
    PhyLogHelper::LogShotData({}, 1500, 0.1f, -0.2f, 5, {1, 0}, 0.5f, 77);
    second = 5;
    PhyLogHelper::CreateNewLog();
    // A log begun within the same second keeps the first one's file.
    PhyLogHelper::CreateNewLog();
    EXPECT_EQ(PhyLogHelper::replayPathList[0], "PhyLogFile20261231100005_1.txt");
    // The three are the log of second 0, the log of second 5 and its _1 sibling.
    EXPECT_EQ(LogFiles(), 3);

    // Neither this file nor the next holds a usable log, though both carry the prefix; Other.txt
    // lacks the prefix. Each temporary stream closes at the end of its statement, so the content
    // is on disk before GetLogData runs.
    std::ofstream(folder / "PhyLogFileEmpty.txt") << "";
    std::ofstream(folder / "PhyLogFileBroken.txt") << "{\"data\": 5}";
    std::ofstream(folder / "Other.txt") << "{}";
    PhyLogHelper::GetLogData();
    // Five files match the prefix and three are loaded. The lists already held three entries, so
    // this size also shows that reading replaces them; appending would give six.
    ASSERT_EQ(PhyLogHelper::replayPathList.size(), 3u);
    EXPECT_EQ(PhyLogHelper::replayPathList[0], "PhyLogFile20261231100005_1.txt");
    EXPECT_EQ(PhyLogHelper::replayPathList[2], "PhyLogFile20261231100000.txt");
    ASSERT_EQ(PhyLogHelper::replayList[2].data.size(), 1u);
    const PhyLogInfo& shot = PhyLogHelper::replayList[2].data[0];
    EXPECT_EQ(shot.I, 1500);
    EXPECT_EQ(shot.randSeed, 77);
    EXPECT_EQ(shot.time, "2026-12-31 10:00:00");
    EXPECT_TRUE(PhyLogHelper::GetOneShotLogData(2, 0));
    // Log 2 holds a single shot, so shot 1 is past its end; the next two lines try a log index
    // past the end and a negative one.
    EXPECT_FALSE(PhyLogHelper::GetOneShotLogData(2, 1));
    EXPECT_FALSE(PhyLogHelper::GetOneShotLogData(3, 0));
    EXPECT_FALSE(PhyLogHelper::GetOneShotLogData(-1, 0));

    PhyLogHelper::DeleteAllReplay();
    // The empty and broken files go too, although they were never loaded, so deletion cannot be
    // driven by the loaded list alone.
    EXPECT_EQ(LogFiles(), 0);
    EXPECT_TRUE(PhyLogHelper::replayList.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "Other.txt"));
}

TEST_F(ShotLogs, TheFileHoldsTheWholeLogAfterEveryShot) {
    // Opens the file anew on each call, so the text must already be written out when LogShotData
    // returns. It follows the front path and thus moves on to the new file after another
    // CreateNewLog.
    const auto fileText = [this] {
        std::ifstream in(folder / PhyLogHelper::replayPathList.front());
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<Voru::Core::Physics::BallListener> balls(3);
    std::vector<Voru::Core::Physics::BallListener*> list;
    for (int i = 0; i < 3; ++i) {
        // The small offset gives coordinates that are not round decimals, such as x = 1e-7 for
        // ball 0, so the file and the in-memory log must format awkward floats alike.
        balls[static_cast<size_t>(i)].PhysicsPosition = {0.1f * static_cast<float>(i) + 1e-7f, 0, -0.3f};
        list.push_back(&balls[static_cast<size_t>(i)]);
    }
    PhyLogHelper::CreateNewLog();
    for (int shot = 0; shot < 3; ++shot) {
        PhyLogHelper::LogShotData(list, 1000.0f + static_cast<float>(shot), 0.1f, 0.2f, 3, {0.6f, 0.8f}, 0, shot);
        EXPECT_EQ(fileText(), PhyLogHelper::replayList.front().ToJson()) << shot;
    }
    second = 9;
    PhyLogHelper::CreateNewLog();
    PhyLogHelper::LogShotData(list, 5.0f, 0, 0, 0, {0, 1}, 0, 5);
    EXPECT_EQ(fileText(), PhyLogHelper::replayList.front().ToJson()) << "a new log";
    // Memory is now empty while the file still holds the shot with power 5. The next call must
    // write the log as it stands in memory; adding to the old text would leave two shots where one
    // is expected.
    PhyLogHelper::replayList.front().data.clear(); // a log that lost its shots
    PhyLogHelper::LogShotData(list, 6.0f, 0, 0, 0, {0, 1}, 0, 6);
    EXPECT_EQ(fileText(), PhyLogHelper::replayList.front().ToJson());
    EXPECT_EQ(PhyLogListInfo::FromJson(fileText()).data.size(), 1u);
}

TEST_F(ShotLogs, TheHundredAndFirstLogRemovesTheOldestFile) {
    // The fixture's clock field is the loop counter, so each log gets its own second, from
    // 10:00:00 to 10:01:40. That makes 101 distinct names, one over the cap; the log of second 0
    // is dropped and second 1 becomes the oldest.
    for (second = 0; second < 101; ++second)
        PhyLogHelper::CreateNewLog();
    EXPECT_EQ(PhyLogHelper::replayList.size(), 100u);
    EXPECT_EQ(LogFiles(), 100);
    EXPECT_FALSE(std::filesystem::exists(folder / "PhyLogFile20261231100000.txt"));
    EXPECT_EQ(PhyLogHelper::replayPathList.back(), "PhyLogFile20261231100001.txt");
}

// Enabled gates creating, logging and ResetPosForAI, but not ShotForLogData or DeleteAllReplay.
// The log file is written by hand here because the helper writes none while off.
TEST_F(ShotLogs, OffLogsNothingButReplaysAndDeletesStillWork) {
    PhyLogHelper::Enabled = false;
    PhyLogHelper::CreateNewLog();
    PhyLogHelper::LogShotData({}, 1, 0, 0, 0, {1, 0}, 0, 1);
    EXPECT_EQ(LogFiles(), 0);
    PhyLogListInfo saved;
    saved.data.push_back(Shot(0.3f, "t"));
    std::ofstream(folder / "PhyLogFileSaved.txt") << saved.ToJson();
    PhyLogHelper::ResetPosForAI("PhyLogFileSaved.txt", "t");
    // Must come before the ShotForLogData call, which logs this same message on success.
    EXPECT_FALSE(log.Contains("[Log] shot has found")) << "off: no reset";
    PhyLogHelper::ShotForLogData("PhyLogFileSaved.txt", "t");
    EXPECT_TRUE(log.Contains("[Log] shot has found"));
    PhyLogHelper::ShotForLogData("PhyLogFileSaved.txt", "other time");
    EXPECT_TRUE(log.Contains("[Log] can not find shot data"));
    PhyLogHelper::ShotForLogData("PhyLogFileMissing.txt", "t");
    EXPECT_TRUE(log.Contains("[Log] can not find phyLogList data"));
    PhyLogHelper::DeleteAllReplay();
    EXPECT_EQ(LogFiles(), 0);
}

TEST_F(ShotLogs, NamesThatLeaveTheFolderAreRefused) {
    std::ofstream(folder.parent_path() / "keep.txt") << "x";
    PhyLogHelper::DeleteFile("../keep.txt");
    PhyLogHelper::LoadLogData("../keep.txt");
    // The file really exists one level up, so its survival shows the name was refused and not
    // merely unmatched.
    EXPECT_TRUE(std::filesystem::exists(folder.parent_path() / "keep.txt"));
    EXPECT_TRUE(PhyLogHelper::replayList.empty());
    EXPECT_TRUE(log.Contains("refused file name"));
}

TEST_F(ShotLogs, TheLaterOfTwoShotsOfOneSecondIsRestoredOnTheTable) {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    auto scene = std::make_unique<BreakScene>(s);

    PhyLogListInfo saved;
    saved.data.push_back(Shot(-0.3f, "2026-12-31 10:00:00"));
    saved.data.push_back(Shot(-0.4f, "2026-12-31 10:00:00"));
    std::ofstream(folder / "PhyLogFileTable.txt") << saved.ToJson();
    // The call receives no scene, so the scene above must already be alive for there to be a table
    // to restore. Both shots match the time; x = -0.4 below means the second was used, -0.3 would
    // mean the first.
    PhyLogHelper::ResetPosForAI("PhyLogFileTable.txt", "2026-12-31 10:00:00");
    auto balls = scene->Playback().GetBallsListener();
    EXPECT_EQ(balls[0]->PhysicsPosition.x, -0.4f);
    EXPECT_EQ(balls[0]->PhysicsPosition.z, 0.1f);
    scene.reset();
}

// A shot as the match simulator recorded it: per frame every ball's state but its
// orientation (a restored layout starts at identity) and every event.
struct Recorded {
    struct Ball {
        int id;
        bool out;
        Engine::float3 p, v, w;
        bool operator==(const Ball&) const = default;
    };
    struct Event {
        int ball, target;
        BallEventType type;
        float dt;
        Engine::float3 p1, v1, w1, p2, v2, w2;
        bool operator==(const Event&) const = default;
    };
    // Both vectors run in parallel: index f is the same frame in each.
    std::vector<std::vector<Ball>> frames;
    std::vector<std::vector<Event>> events;

    // Copies everything by value, so the record can outlive the scene whose prediction it was
    // taken from.
    static Recorded Of(const Voru::Core::Prediction::PredictionResult& prediction) {
        Recorded r;
        for (const auto& frame : prediction.allResults) {
            auto& balls = r.frames.emplace_back();
            for (size_t id = 0; id < frame->balls.size(); ++id) {
                // Empty slots are skipped, and the slot index is stored as the id so the rest stay
                // identifiable: slots 0 and 2 filled with 1 empty gives ids 0 and 2.
                if (const auto* b = frame->balls[id].get()) {
                    balls.push_back({static_cast<int>(id), b->ballIsOut, b->physicsPosition, b->velocity, b->w});
                }
            }
            auto& events = r.events.emplace_back();
            for (const auto* e : frame->events) {
                // Filled by position, so the order must follow the fields of Event. Several
                // neighbours share the type float3, and swapping two of them would still compile.
                events.push_back({e->ballId, e->targetId, e->eventType, e->deltaTime, e->ball1PhysicsPos,
                                  e->ball1Velocity, e->ball1W, e->ball2PhysicsPos, e->ball2Velocity, e->ball2W});
            }
        }
        return r;
    }
};

TEST_F(ShotLogs, ALoggedShotReplaysToTheSameOutcomeInAFreshScene) {
    // Runs one shot in a scene of its own. The recording is copied before the scene is destroyed,
    // so the second run starts from a new scene and can agree with the first only through what the
    // log carries.
    const auto play = [](std::uint32_t rackSeed, const std::function<void(BreakScene&)>& shoot) {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = rackSeed;
        auto scene = std::make_unique<BreakScene>(s);
        shoot(*scene);
        Recorded r = Recorded::Of(scene->Game().PhysicsPredictionManager()->GetPrediction());
        scene.reset();
        return r;
    };
    // Logged as fired: tip offsets in ball radii, the seed of the shot.
    const Recorded fired = play(3, [](BreakScene& table) {
        PhyLogHelper::CreateNewLog();
        const auto live = table.Playback().GetBallsListener();
        const std::vector<Voru::Core::Physics::BallListener*> balls(live.begin(), live.end());
        // Logged before firing, while the balls still stand in their starting layout. The
        // arguments must stay identical to those of StartPhyShot below. The seed does not fit in
        // 32 bits, so a log that narrowed it would replay with another seed.
        PhyLogHelper::LogShotData(balls, 3800.0f, 0.2f, -0.3f, 4.0f, {0.05f, 1.0f}, 0.0f, 987654321987LL);
        table.Playback().StartPhyShot(3800.0f, 0.2f, -0.3f, 4.0f, {0.05f, 1.0f}, 0.0f, 987654321987LL);
    });
    // Guards the comparison below, which two empty recordings would pass.
    ASSERT_GT(fired.frames.size(), 10u);
    ASSERT_EQ(PhyLogHelper::replayList.size(), 1u);
    // Copies, not references, because both lists are cleared before the replay uses these values.
    const std::string file = PhyLogHelper::replayPathList[0];
    const std::string time = PhyLogHelper::replayList[0].data.at(0).time;

    // Read back from its file, in a scene racked differently.
    PhyLogHelper::replayList.clear();
    PhyLogHelper::replayPathList.clear();
    // The rack seed differs from the 3 used for the first shot, so the starting layout has to come
    // from the file.
    const Recorded replayed = play(11, [&](BreakScene&) { PhyLogHelper::ShotForLogData(file, time); });
    // Equal lengths keep the indexing below in range; the loop then stops at the first frame that
    // differs and prints its number.
    ASSERT_EQ(replayed.frames.size(), fired.frames.size());
    for (size_t f = 0; f < fired.frames.size(); ++f) {
        ASSERT_EQ(replayed.frames[f], fired.frames[f]) << "frame " << f;
        ASSERT_EQ(replayed.events[f], fired.events[f]) << "frame " << f;
    }
}

} // namespace

namespace {

class PocketSurface : public EngineTest::EngineTest {};

TEST_F(PocketSurface, ACollidersSurfaceTakesThePocketBouncinessAtStart) {
    auto* with = Engine::GameObject::Create("Pocket");
    auto* collider = with->AddComponent<Engine::SphereCollider>();
    // Only this collider gets a material. The bare one keeps a null pointer, which the helper must
    // leave alone without creating a material of its own.
    collider->material = std::make_shared<Engine::PhysicMaterial>();
    with->AddComponent<PocketBouncinessHelper>();
    auto* without = Engine::GameObject::Create("Bare");
    without->AddComponent<Engine::SphereCollider>();
    without->AddComponent<PocketBouncinessHelper>();
    // The helper acts at start and not when it is added, so a frame has to run before the checks.
    Frames(1);
    EXPECT_EQ(collider->material->bounciness, 0.5f);
    EXPECT_FALSE(without->GetComponent<Engine::SphereCollider>()->material);
}

} // namespace
