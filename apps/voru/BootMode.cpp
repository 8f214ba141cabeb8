/*
 * Boots the app through its launcher scene and watches it from a per-frame callback that prints
 * each start-up step once. RunBoot reads the options, applies the server override and the request
 * timeout, registers the script bindings and only then builds the scene. The callback never drives
 * the start-up itself: it polls the launcher, the Lua host, the hot-fix manager, the consent SDK's
 * call list and the log records, and infers from them how far things have come. It returns true to
 * keep the loop running and false to end it, leaving the result in exitCode.
 */
#include "apps/voru/BootMode.h"

#include <chrono>
#include <iostream>
#include <stdexcept>

#include "apps/voru/OptionReader.h"
#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaStateManager.h"
#include "game/GameLauncher.h"
#include "game/GlobalManagerUtils.h"
#include "game/lua/StartUpBindings.h"
#include "match/lua/ScriptBindings.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/lua/LuaState.h"
#include "platform/sdk/ConsentSdk.h"
#include "resources/ResourceLoaderManager.h"
#include "scenes/BootScene.h"
#include "services/BigQueryLoggerManager.h"
#include "update/HotFixManager.h"

namespace Voru::App {

namespace {

// An empty contentServer means the option was not given, and the configured server roots stay in
// force.
struct BootOptions {
    int steps = 100;
    std::string contentServer;
};

BootOptions Parse(const std::vector<std::string>& args) {
    BootOptions o;
    OptionReader r(args, "--boot");
    while (r.Next()) {
        if (r.Is("--boot")) {
            continue;
        }
        if (r.Is("--steps")) {
            // Zero is allowed: the run then ends in the same frame in which StateEnter is
            // reported, since 0 updates already satisfy 0 steps.
            o.steps = static_cast<int>(r.Integer(0, 2147483647LL));
        } else if (r.Is("--content-server")) {
            o.contentServer = r.Value();
            if (o.contentServer.empty())
                throw std::invalid_argument("--content-server needs a URL");
        } else {
            r.Refuse();
        }
    }
    return o;
}

// Reads an integer from the scripts by its dotted path. It yields 0 when there is no Lua host, no
// live state or no integer at that path, so it can be polled before the scripts have set anything.
// Host and state are looked up on each call, so no pointer is kept across frames.
long long ScriptNumber(const char* path) {
    auto* host = Voru::Game::LuaStateManager::Current();
    Lua::LuaState* state = host ? host->LiveState() : nullptr;
    return state ? state->GetValue(path).AsInteger().value_or(0) : 0;
}

} // namespace

std::string BootUsage() {
    return "usage: voru --boot [--steps N] [--content-server URL] [--data-dir DIR] [--content-dir DIR]\n"
           "  --steps N              logic steps of the scripts before the job ends (default 100)\n"
           "  --content-server URL   content-server root, in place of the configured ones\n";
}

int RunBoot(const std::vector<std::string>& args) {
    // A value from ReadModeOptions is an exit code and ends the mode before anything is started;
    // without one, o holds the parsed options.
    BootOptions o;
    if (const auto exit = ReadModeOptions(
            o, [&] { return Parse(args); }, BootUsage()))
        return *exit;
    if (!o.contentServer.empty())
        Velmo::Resources::HotFixManager::ServerRootsOverride = std::vector<std::string>{o.contentServer};
    Engine::WebRequest::defaultTimeoutSeconds = 10.0f;

    // The launcher's scripts see the start-up classes and those of every library.
    Voru::Game::RegisterStartUpBindings();
    Voru::Game::RegisterScriptBindings();
    GameLauncher* launcher = Voru::Scenes::BootScene::Build();
    std::string lastState;
    // One flag per progress line, so that each is printed once. The install, configuration and
    // consent flags form a chain: each line waits for the one before it, which keeps the output in
    // order even when one frame reveals several steps.
    bool installSaid = false, configSaid = false, consentSaid = false, loadedSaid = false, enterSaid = false;
    long long updatesAtEnter = 0;
    int exitCode = 0;
    const auto started = std::chrono::steady_clock::now();

    Engine::Runtime::RunRealTime([&] {
        // Failures are looked at before progress, so a stopped start-up ends the loop without
        // further step lines.
        if (!launcher->stopReason.empty()) {
            std::cout << "start-up stopped: " << launcher->stopReason << "\n";
            exitCode = 1;
            return false;
        }
        auto* host = Voru::Game::LuaStateManager::Current();
        if (host && host->LuaClient() && !host->LuaClient()->LoadError().empty()) {
            std::cout << "start-up stopped: the start-up scripts failed: " << host->LuaClient()->LoadError() << "\n";
            exitCode = 1;
            return false;
        }
        if (!loadedSaid && host && host->HasInit) {
            loadedSaid = true;
            std::cout << "scripts loaded\n";
        }
        if (launcher->StateMachine) {
            // Sampled once per frame: a state entered and left between two samples is not printed.
            const std::string s = launcher->StateMachine->GetCurrentStateName();
            if (s != lastState) {
                std::cout << "state entered: " << s << "\n";
                lastState = s;
            }
        }
        auto& hf = Velmo::Resources::HotFixManager::Instance();
        const auto sdkCalls = Sdk::ConsentSdk::Calls();
        const bool assetsStarted = ResourceLoaderManager::AssetLoader().initCount > 0;
        // A copy count of 0 or more shows that an install has run. Otherwise the step counts as
        // over once later work is seen: asset loading, a consent SDK call, or a web request
        // running in the copy state while no install is active.
        if (!installSaid &&
            (hf.lastInstallCopied >= 0 || assetsStarted || !sdkCalls.empty() ||
             (lastState == GameLauncher::STATE_COPY && !hf.IsInstalling && Engine::WebRequest::RunningCount() > 0))) {
            installSaid = true;
            if (hf.lastInstallCopied >= 0)
                std::cout << "install: " << hf.lastInstallCopied << " files copied\n";
            else
                std::cout << "install: up to date\n";
        }
        // Asset loading or a consent call marks the configuration step as finished; whether it
        // failed is read from the log table. With several error records, the last one's value is
        // printed.
        if (installSaid && !configSaid && (assetsStarted || !sdkCalls.empty())) {
            configSaid = true;
            std::string error;
            bool failed = false;
            for (const auto& r : Velmo::Logger::BigQueryLoggerManager::Records().Table("fixlog_02"))
                if (r.value("event", "") == "CONFIG_DOWNLOAD_ERROR") {
                    failed = true;
                    error = r.value("eValue", "");
                }
            std::cout << "configuration: " << (failed ? "error: " + error : std::string("fetched")) << "\n";
        }
        if (configSaid && !consentSaid) {
            consentSaid = true;
            std::string branch = "none";
            // The last recognised call decides the branch. It stays "none" when asset loading
            // began without either call.
            for (const auto& c : sdkCalls) {
                if (c == "UsercentricsInitialize")
                    branch = "Usercentrics";
                else if (c == "UmpRequestUpdateAndShowForm")
                    branch = "consent management";
            }
            std::cout << "consent: " << branch << "\n";
        }
        if (!enterSaid && lastState == GameLauncher::STATE_LUA &&
            ScriptNumber("package.loaded.GameStateLuaState.enterCount") > 0) {
            enterSaid = true;
            // The counter may already be above zero here, so it is kept as a baseline. With 3 at
            // entry and 100 steps wanted, the run ends once the counter reaches 103.
            updatesAtEnter = ScriptNumber("package.loaded.GameStateLuaState.updateCount");
            std::cout << "StateEnter\n";
        }
        if (enterSaid) {
            const long long updates = ScriptNumber("package.loaded.GameStateLuaState.updateCount") - updatesAtEnter;
            if (updates >= o.steps) {
                std::cout << "StateUpdate calls: " << updates << " in " << o.steps << " logic steps\n";
                return false;
            }
        }
        // Wall-clock limit counted from just before the loop. The step test comes first, so a run
        // that completes in this frame still exits with 0.
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(120)) {
            std::cout << "start-up stopped: not in " << GameLauncher::STATE_LUA << " after 120 s (in " << lastState
                      << ")\n";
            exitCode = 1;
            return false;
        }
        return true;
    });
    Engine::Runtime::Shutdown();
    return exitCode;
}

} // namespace Voru::App
