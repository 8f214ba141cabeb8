/*
 * The looper and the managers append to one shared log, so a test can compare the order of steps,
 * updates and lifecycle calls across objects as a single list of strings. Registry wires this up
 * and gives the looper to the game manager, keeping a plain pointer for inspection.
 */
#pragma once

// A registry on a fresh engine with a 0.02 s looper installed, and managers that
// record what they are told.

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace CoreTest {

using Log = std::vector<std::string>;

class StepLooper : public Velmo::Core::GameLogicLooper {
public:
    explicit StepLooper(Log* log = nullptr) : log_(log) {}
    float DeltaTime() const override { return 0.02f; }
    void LogicUpdate() override {
        ++steps;
        // Without a log the steps are still counted.
        if (log_)
            log_->push_back("step " + std::to_string(FrameCount));
    }
    int steps = 0;

private:
    Log* log_;
};

class RecordingManager : public Velmo::Core::IManager {
public:
    explicit RecordingManager(Log* log = nullptr, std::string tag = "m") : log_(log), tag_(std::move(tag)) {}
    void Init() override { Add("Init"); }
    void Update(std::uint32_t frame) override { Add("Update(" + std::to_string(frame) + ")"); }
    void OnPause() override { Add("OnPause"); }
    void OnResume() override { Add("OnResume"); }
    void OnDestroy() override { Add("OnDestroy"); }

protected:
    void Add(const std::string& what) {
        if (log_)
            log_->push_back(tag_ + "." + what);
    }

private:
    // Not owned; the log must outlive the manager, whose OnDestroy still writes to it.
    Log* log_;
    std::string tag_;
};

class Registry : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A static flag that outlives the engine reset and that an application quit sets, so it is
        // cleared on both sides of a test.
        Velmo::Core::GameManager::DontDispose = false;
        gm = Velmo::Core::GameManager::Instance();
        gm->Init();
        auto l = std::make_unique<StepLooper>(&log);
        // Taken before the move, which leaves the unique_ptr empty.
        looper = l.get();
        gm->SetLooper(std::move(l));
    }
    void TearDown() override {
        EngineTest::TearDown();
        Velmo::Core::GameManager::DontDispose = false;
    }
    // Swapping empties the log, so the next comparison sees only what happened since.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }

    Velmo::Core::GameManager* gm = nullptr;
    StepLooper* looper = nullptr;
    Log log;
};

} // namespace CoreTest
