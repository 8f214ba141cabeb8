/*
 * Answers loader calls from two maps, one with single objects and one with whole sets, and logs
 * each interface call before it answers. An asynchronous call then waits at a gate, which is open
 * unless holdAsync was set when the call was made. Held gates of all kinds share one queue, so
 * they are answered in the order of the calls. The maps are read only after the gate opens, so an
 * object put in while a load is held is still found. The routine unload does not use the gate and
 * takes a set number of frames instead.
 */
#pragma once

// A loader back end for the manager tests: serves the engine objects the test puts
// under paths, records every call in order ("LoadAsset a", "AsyncLoadAssets a,b"),
// and holds asynchronous answers until the test releases them (Release/Fail), so a
// load in flight can be observed.

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Task.h"
#include "platform/engine/Tasks.h"
#include "resources/loader/ILoaderBridge.h"

namespace ResourcesTest {

class RecordingBridge : public Velmo::Resources::Interface::ILoaderBridge {
public:
    // The pointers are borrowed: the bridge frees none of them, so the objects must live as long
    // as they can be asked for.
    std::map<std::string, Engine::Object*> objects;
    std::map<std::string, std::vector<Engine::Object*>> sets;
    std::vector<std::string> calls;
    // Asynchronous answers held until released, oldest first.
    bool holdAsync = false;
    // Frames the routine unload takes; with 0 it ends without waiting.
    int unloadFrames = 1;

    void Init(std::function<void()> onManifestLoaded, const std::vector<std::string>*) override {
        calls.push_back("Init");
        // The callback runs inside Init, so a caller sees the manifest as loaded before the call
        // returns.
        if (onManifestLoaded)
            onManifestLoaded();
    }
    void LoadFileLists(bool isPack, std::span<const std::any> files) override {
        // The flag is written as 0 or 1, so a pack with three files gives "LoadFileLists 1 3".
        calls.push_back("LoadFileLists " + std::to_string(isPack) + " " + std::to_string(files.size()));
    }
    Engine::Object* LoadAsset(const std::string& path) override {
        calls.push_back("LoadAsset " + path);
        return Find(path);
    }
    void LoadSceneAsset(const std::string& path) override { calls.push_back("LoadSceneAsset " + path); }
    std::vector<Engine::Object*> LoadAllAssets(const std::string& path) override {
        calls.push_back("LoadAllAssets " + path);
        auto it = sets.find(path);
        return it == sets.end() ? std::vector<Engine::Object*>{} : it->second;
    }
    void UnloadAsset(Engine::Object*) override { calls.push_back("UnloadAsset"); }
    Engine::Task<Engine::Object*> AsyncLoadAsset(std::string path, Engine::CancellationToken) override {
        calls.push_back("AsyncLoadAsset " + path);
        Engine::Task<> gate = Gate();
        co_await gate;
        co_return Find(path);
    }
    Engine::Task<std::optional<std::vector<Engine::Object*>>> AsyncLoadAssets(std::vector<std::string> paths,
                                                                              Engine::CancellationToken) override {
        std::string joined;
        for (const auto& p : paths)
            joined += (joined.empty() ? "" : ",") + p;
        calls.push_back("AsyncLoadAssets " + joined);
        Engine::Task<> gate = Gate();
        co_await gate;
        // No result at all differs from a list with gaps: here the optional is empty, while below
        // a path without an object adds a null at its own position.
        if (noBatchResult)
            co_return std::nullopt;
        std::vector<Engine::Object*> out;
        for (const auto& p : paths)
            out.push_back(Find(p));
        co_return out;
    }
    Engine::Task<std::vector<Engine::Object*>> AsyncLoadAllAssets(std::string path,
                                                                  Engine::CancellationToken) override {
        calls.push_back("AsyncLoadAllAssets " + path);
        Engine::Task<> gate = Gate();
        co_await gate;
        auto it = sets.find(path);
        co_return it == sets.end() ? std::vector<Engine::Object*>{} : it->second;
    }
    Engine::Task<> AsyncUnloadAllAssets(Velmo::Resources::UnloadType type, Engine::CancellationToken) override {
        calls.push_back("AsyncUnloadAllAssets " + std::to_string(static_cast<int>(type)));
        Engine::Task<> gate = Gate();
        co_await gate;
    }
    Engine::Routine IEUnloadAllAssets(Velmo::Resources::UnloadType type) override {
        calls.push_back("IEUnloadAllAssets " + std::to_string(static_cast<int>(type)));
        for (int i = 0; i < unloadFrames; ++i)
            co_await Engine::NextFrame{};
    }
    bool CheckAssetExist(const std::string& path) override {
        calls.push_back("CheckAssetExist " + path);
        return Find(path) != nullptr;
    }

    // Answers the oldest held call (true when one was held).
    bool Release() {
        if (held_.empty())
            return false;
        // The entry leaves the queue before it is completed, because completing it may resume a
        // waiter that makes another held call.
        auto s = held_.front();
        held_.pop_front();
        s.TrySetResult();
        return true;
    }
    bool Fail(const std::string& why = "back end failed") {
        if (held_.empty())
            return false;
        auto s = held_.front();
        held_.pop_front();
        // The exception comes out at the waiting co_await, so the load ends with it and never
        // looks up an object.
        s.TrySetException(std::make_exception_ptr(std::runtime_error(why)));
        return true;
    }
    int Held() const { return static_cast<int>(held_.size()); }
    void ReleaseAll() {
        // holdAsync stays as it is, so calls made afterwards are held again.
        while (Release()) {
        }
    }
    bool noBatchResult = false;

private:
    Engine::Object* Find(const std::string& path) const {
        auto it = objects.find(path);
        return it == objects.end() ? nullptr : it->second;
    }
    Engine::Task<> Gate() {
        // The flag is read once per call; turning it off later does not free calls already held.
        if (!holdAsync)
            return Engine::Tasks::CompletedTask();
        Engine::TaskCompletionSource<> s;
        held_.push_back(s);
        return s.GetTask();
    }
    std::deque<Engine::TaskCompletionSource<>> held_;
};

} // namespace ResourcesTest
