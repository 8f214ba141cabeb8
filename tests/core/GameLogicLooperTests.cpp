#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "tests/core/GameManagerTestSupport.h"

namespace CoreTest {
namespace {

class Looper : public Registry {
protected:
    int StepsOver(int frames, float dt) {
        const int before = looper->steps;
        Frames(frames, dt);
        return looper->steps - before;
    }
};

TEST_F(Looper, NormalModeRunsAtMostOneStepPerFrameAndFallsBehindWhenFramesAreSlow) {
    // 60 frames a second: 50 steps a second (frames without a step in between).
    const int at60 = StepsOver(600, 1.0f / 60.0f);
    EXPECT_NEAR(at60, 500, 1);
    // 30 frames a second: one step per frame, 30 a second; the loop falls behind.
    EXPECT_EQ(StepsOver(300, 1.0f / 30.0f), 300);
    EXPECT_EQ(looper->FrameCount, static_cast<std::uint32_t>(looper->steps));
}

TEST_F(Looper, CatchUpModeRunsEveryOwedStep) {
    looper->SpeedMode = true;
    EXPECT_NEAR(StepsOver(300, 1.0f / 30.0f), 500, 1);
    // A long frame runs all its steps at once.
    EXPECT_NEAR(StepsOver(1, 0.2f), 10, 1);
}

TEST_F(Looper, DisabledTakesNoStepsAndForceUpdateStepsAnyway) {
    looper->Enable = false;
    EXPECT_EQ(StepsOver(10, 0.025f), 0);
    EXPECT_EQ(looper->FrameCount, 0u);
    looper->ForceUpdate();
    EXPECT_EQ(looper->steps, 1);
    EXPECT_EQ(Take(), (Log{"step 1"}));
    // The step clock restarted at now: re-enabled, the next step is one step away.
    looper->Enable = true;
    EXPECT_EQ(StepsOver(1, 0.01f), 0);
    EXPECT_EQ(StepsOver(1, 0.0101f), 1);
}

TEST_F(Looper, SplitFramePhasesRunInThreeDifferentFrames) {
    struct PhaseLooper : StepLooper {
        std::map<std::uint32_t, std::set<int>>* frames = nullptr;
        void LogicUpdate() override { (*frames)[FrameCount].insert(Engine::Time::frameCount()); }
    };
    // A registry of its own with a looper that records the frame of each phase
    // (0.007 s frames: each third of the 0.02 s step falls in another frame).
    Engine::Runtime::Reset();
    auto* gm2 = Velmo::Core::GameManager::Instance();
    gm2->Init();
    auto l = std::make_unique<PhaseLooper>();
    std::map<std::uint32_t, std::set<int>> frames;
    std::map<std::uint32_t, std::vector<int>> order;
    l->frames = &frames;
    l->EnableSplitFrame = true;
    PhaseLooper* pl = l.get();
    (void)pl->PreUpdateQueue.Subscribe([&] { order[pl->FrameCount].push_back(Engine::Time::frameCount()); });
    (void)pl->AfterUpdateQueue.Subscribe([&] { order[pl->FrameCount].push_back(Engine::Time::frameCount()); });
    gm2->SetLooper(std::move(l));
    Frames(60, 0.007f);
    // Step 1 begins at 0.02 s: its phases fall in frames 3 (0.021), 4 (0.028) and 5 (0.035).
    EXPECT_EQ(order[1], (std::vector<int>{3, 5}));
    EXPECT_EQ(frames[1], (std::set<int>{4}));
    int complete = 0;
    for (std::uint32_t step = 1; step < 15; ++step) {
        ASSERT_FALSE(order[step].empty()) << step;
        ASSERT_EQ(frames[step].size(), 1u) << step;
        const int pre = order[step][0], logic = *frames[step].begin();
        EXPECT_LT(pre, logic) << step;
        // The last third is only 0.0067 s wide: when no frame falls in it before the
        // next step begins, that phase is dropped.
        if (order[step].size() == 2) {
            EXPECT_LT(logic, order[step][1]) << step;
            ++complete;
        }
    }
    EXPECT_GE(complete, 7);
}

TEST_F(Looper, FrameRateFiguresCountWindowsOfAtLeastOneSecond) {
    looper->Enable = false;
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(looper->Fps1, 4.0f);
    EXPECT_FLOAT_EQ(looper->Fps10, 4.0f);
    Frames(8, 0.125f);
    EXPECT_FLOAT_EQ(looper->Fps1, 8.0f);
    // The first windows divide by the number filled so far: (4 + 8) / 2.
    EXPECT_FLOAT_EQ(looper->Fps10, 6.0f);
    // After ten windows the ring is full and the mean covers the last ten.
    Frames(9 * 8, 0.125f);
    EXPECT_FLOAT_EQ(looper->Fps10, 8.0f);
}

TEST_F(Looper, TheStepClockStillAdvancesAfterDaysOfGameTime) {
    // About seven days in: a float clock no longer moves by a 0.02 s step there, and the
    // catch-up loop would never end.
    Frames(1, 600000.0f);
    looper->ForceUpdate();
    looper->SpeedMode = true;
    EXPECT_EQ(StepsOver(1, 0.1f), 5);
    EXPECT_EQ(StepsOver(50, 0.02f), 50);
}

class FixedStepLooper : public Velmo::Core::GameLogicLooper {
public:
    explicit FixedStepLooper(float step) : step_(step) {}
    float DeltaTime() const override { return step_; }
    void LogicUpdate() override { ++steps; }
    int steps = 0;

private:
    float step_;
};

TEST_F(Looper, AStepThatIsNotAPositiveLengthIsRefused) {
    for (float step : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN()}) {
        for (bool speedMode : {false, true}) {
            FixedStepLooper l(step);
            l.SpeedMode = speedMode;
            Engine::Debug::Capture capture;
            for (int i = 0; i < 3; ++i) {
                Engine::Runtime::RunFrame(0.05f);
                l.Update();
            }
            EXPECT_EQ(l.steps, 0) << step;
            EXPECT_EQ(l.FrameCount, 0u) << step;
            EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u) << "logged once: " << step;
        }
    }
}

} // namespace
} // namespace CoreTest
