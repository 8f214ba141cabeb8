#pragma once

// Calls of script functions by dotted path for the service listeners. Three ways:
//   Main    posted to the framework's main-thread queue (any thread); the call is made
//           when the queue is drained. Before the registry runs, the engine's hand-back
//           carries it instead (the registry's queue refuses posts then).
//   Direct  made at once on the calling thread (services that deliver on the main thread).
//   Wait    a task of the framework's task host that checks once per frame until the
//           script host exists and has loaded its scripts, then calls once. Main thread.
// A missing host, state or function calls nothing. A script error is written to the
// log as an error naming the function (it never leaves into the SDK's thread or the
// frame), except for calls marked Propagate, whose error goes on to the caller (the
// queue's drain, or the task host, which log it).

#include <string>
#include <utility>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/Lua/LuaStateManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaFunction.h"

struct ScriptCallback {
    enum class Errors { Log, Propagate };

    template <class... A>
    static void Direct(const std::string& path, const A&... args) {
        Call(Errors::Log, path, args...);
    }

    template <class... A>
    static void Main(const std::string& path, A... args) {
        Post([path, args...] { Call(Errors::Log, path, args...); });
    }

    template <class... A>
    static void MainPropagate(const std::string& path, A... args) {
        Post([path, args...] { Call(Errors::Propagate, path, args...); });
    }

    template <class... A>
    static void Wait(const std::string& path, A... args) {
        Velmo::Core::CoroutineManager::Instance()->StartCoroutine(nullptr, WhenScriptsRun(path, std::move(args)...));
    }

    // The script host once it has loaded its scripts, else null.
    static Voru::Game::LuaStateManager* ReadyHost() {
        Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
        return host && host->HasInit ? host : nullptr;
    }

    template <class... A>
    static void Call(Errors errors, const std::string& path, const A&... args) {
        Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
        if (!host)
            return;
        std::unique_ptr<Lua::LuaFunction> f = host->GetGameLuaFunction(path);
        if (!f)
            return;
        if (errors == Errors::Propagate) {
            f->Call(args...); // the reference is released on the way out, also on failure
            return;
        }
        try {
            f->Call(args...);
        } catch (const Lua::LuaException& e) {
            Engine::Debug::LogError("[ServiceCallback] " + path + ": " + e.what());
        }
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

    template <class... A>
    static Engine::Routine WhenScriptsRun(std::string path, A... args) {
        co_await Engine::WaitUntil{[] { return ReadyHost() != nullptr; }};
        Call(Errors::Log, path, args...);
    }
};
