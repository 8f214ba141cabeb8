#pragma once

// Shared by the engine and framework tests: a fresh engine per test, data and
// content folders in a temporary directory (never the user's real data folder),
// and a component that records its callbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Component.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Task.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"

namespace EngineTest {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("voru-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// While alive, this process writes at most `bytes` into any one file: a longer write
// fails with EFBIG, as on a full disk (and also for root, whom folder rights do not stop).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

// Writes text to root/rel, making the folders on the way.
inline void PutFile(const std::filesystem::path& root, const std::string& rel, const std::string& text) {
    const auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Runs frames until done holds, at most frames of them; between frames the transfers
// get up to 10 ms of socket activity (never a sleep).
template <typename F>
bool FramesUntil(F done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done())
            return true;
        Engine::WebRequest::Wait(0.01f);
        Engine::Runtime::RunFrame(0.02f);
    }
    return done();
}

// The names in a folder (not recursive), sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test starts with an empty engine whose folders point into a temporary directory.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::AppPaths::SetDataPath(temp.path() / "data");
        Engine::AppPaths::SetContentPath(temp.path() / "content");
        Engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::PlayerPrefs::Reload();
        Engine::AppPaths::Reset();
    }
    // Frames of the given unscaled length.
    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            Engine::Runtime::RunFrame(dt);
    }
    // Frames until the task completes: worker results are handed back a frame later.
    template <typename T>
    static void FramesUntilDone(const Engine::Task<T>& task, int maxFrames = 50) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            Engine::Workers::WaitIdle();
            Frames(1);
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    TempDir temp;
};

// Appends "<tag>.<callback>" to a shared log.
class Recorder : public Engine::Component {
public:
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    Recorder(const Recorder&) = default;

    std::function<void(Recorder*)> onUpdate;
    std::function<void(Recorder*)> onStart;
    std::function<void(Recorder*)> onLateUpdate;
    std::function<void(Recorder*)> onDestroy;
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override {
        Add("Start");
        if (onStart)
            onStart(this);
    }
    void Update() override {
        Add("Update");
        if (onUpdate)
            onUpdate(this);
    }
    void LateUpdate() override {
        Add("LateUpdate");
        if (onLateUpdate)
            onLateUpdate(this);
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override {
        Add("OnDestroy");
        if (onDestroy)
            onDestroy(this);
    }
    void OnApplicationPause(bool p) override { Add(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Add(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Add("Quit"); }

    void Add(const char* what) { log_->push_back(tag_ + "." + what); }

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

} // namespace EngineTest
