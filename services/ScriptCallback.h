#pragma once

// Calls of script functions by dotted path for the service listeners. Three ways:
//   Main    posted to the framework's main-thread queue (any thread); the call is made
//           when the queue is drained. Before the registry runs, the engine's hand-back
//           carries it instead (the registry's queue refuses posts then).
//   Direct  made at once on the calling thread (services that deliver on the main thread).
//   Wait    a task of the framework's task host that checks once per frame until the
//           scripts have loaded, then calls once. Main thread.
// The scripts' side (services/lua) installs the call and the readiness check when it
// binds; before that, and with no host, state or function, nothing is called. A script
// error is written to the log as an error naming the function (it never leaves into
// the SDK's thread or the frame), except for calls marked Propagate, whose error goes
// on to the caller (the queue's drain, or the task host, which log it).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Workers.h"
#include "services/GoogleLeaderboardScoreData.h"

struct ScriptCallback {
    enum class Errors { Log, Propagate };
    // What the listeners hand to scripts.
    using Value = std::variant<bool, int, std::string, std::vector<std::string>, std::vector<std::uint8_t>,
                               GoogleLeaderboardScoreData>;
    using Invoker = std::function<void(Errors, const std::string& path, std::span<const Value> args)>;

    // The call into the scripts and whether they have loaded (installed by their side).
    static Invoker& Invoke() {
        static Invoker invoke;
        return invoke;
    }
    static std::function<bool()>& ScriptsReady() {
        static std::function<bool()> ready;
        return ready;
    }

    template <class... A>
    static void Direct(const std::string& path, const A&... args) {
        const std::vector<Value> values{Value(args)...};
        Call(Errors::Log, path, values);
    }

    template <class... A>
    static void Main(const std::string& path, const A&... args) {
        Post([path, values = std::vector<Value>{Value(args)...}] { Call(Errors::Log, path, values); });
    }

    template <class... A>
    static void MainPropagate(const std::string& path, const A&... args) {
        Post([path, values = std::vector<Value>{Value(args)...}] { Call(Errors::Propagate, path, values); });
    }

    template <class... A>
    static void Wait(const std::string& path, const A&... args) {
        Velmo::Core::CoroutineManager::Instance()->StartCoroutine(
            nullptr, WhenScriptsRun(path, std::vector<Value>{Value(args)...}));
    }

    static void Call(Errors errors, const std::string& path, std::span<const Value> args) {
        if (const Invoker& invoke = Invoke())
            invoke(errors, path, args);
    }

private:
    template <class F>
    static void Post(F action) {
        auto* gm = Velmo::Core::GameManager::Existing();
        if (gm && gm->Initialized())
            gm->DoActionInMainThread(std::move(action));
        else
            Engine::Workers::HandBack(std::move(action));
    }

    static Engine::Routine WhenScriptsRun(std::string path, std::vector<Value> args) {
        co_await Engine::WaitUntil{[] {
            const std::function<bool()>& ready = ScriptsReady();
            return ready && ready();
        }};
        Call(Errors::Log, path, args);
    }
};
