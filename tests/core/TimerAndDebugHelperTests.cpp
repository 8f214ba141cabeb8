#include <gtest/gtest.h>

#include "core/DebugHelper.h"
#include "core/Timer.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class TimerTest : public EngineTest::EngineTest {};

TEST_F(TimerTest, StoppedSpansAreTakenOutOnRestart) {
    Frames(2, 0.5f); // game time 1
    Velmo::Timer timer(0.25f);
    EXPECT_FLOAT_EQ(timer.Time(), 0.25f);
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 1.25f);
    EXPECT_FLOAT_EQ(timer.RealTime(), 1.25f);
    timer.Stop();
    EXPECT_TRUE(timer.Stopped());
    Frames(4, 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 3.25f); // still growing while stopped
    timer.ReStart();
    EXPECT_FLOAT_EQ(timer.Time(), 1.25f);
    timer.ReStart(); // running: nothing
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 1.75f);
    // Game time slows with the time scale; real time does not.
    Engine::Time::SetTimeScale(0.5f);
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 2.25f);
    EXPECT_FLOAT_EQ(timer.RealTime(), 2.75f);
    Engine::Time::SetTimeScale(1.0f);
}

TEST(DebugHelper, StampsLocalTimeAsFourUnpaddedNumbers) {
    Engine::DateTime::SetLocalOverride([] {
        Engine::DateTime d;
        d.hour = 9;
        d.minute = 5;
        d.second = 3;
        d.millisecond = 7;
        return d;
    });
    Engine::Debug::Capture capture;
    DebugHelper::Log("ready");
    DebugHelper::LogWarning(42);
    DebugHelper::LogError(std::string("bad"));
    Engine::DateTime::SetLocalOverride(nullptr);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "[9:5:3.7] ready");
    EXPECT_EQ(entries[0].type, Engine::LogType::Log);
    EXPECT_EQ(entries[1].message, "[9:5:3.7] 42");
    EXPECT_EQ(entries[1].type, Engine::LogType::Warning);
    EXPECT_EQ(entries[2].type, Engine::LogType::Error);
}

} // namespace
