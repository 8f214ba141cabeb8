// Boot to "StateEnter": the launcher from its creation to the script module's first
// call, on the virtual clock (the install's worker and the HTTP transfers waited for
// between frames), against a loopback content server answering the launcher
// configuration. Cold: a fresh data folder (the packaged content is installed). Warm:
// the content installed already.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Setting/VelmoSetting.h"
#include "game/GameLauncher.h"
#include "game/GlobalManagerUtils.h"
#include "game/lua/StartUpBindings.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "platform/lua/LuaState.h"
#include "resources/PathConst.h"
#include "scenes/BootScene.h"
#include "tests/support/TestHttpServer.h"
#include "update/HotFixManager.h"

namespace {

// The random suffix keeps runs at the same time out of each other's folders; BM_Boot deletes the
// folder at its end.
std::filesystem::path Folder() {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("voru-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(p);
    return p;
}

bool InLuaState() {
    // A missing launcher or state machine counts as not there yet, so polling may begin before
    // either exists.
    GameLauncher* l = GameLauncher::Instance();
    return l && l->StateMachine && l->StateMachine->GetCurrentStateName() == GameLauncher::STATE_LUA;
}

void BootOnce() {
    // State held for the whole process outlives a boot, so it is cleared before the scene is
    // built; otherwise later iterations would start from what the last one left.
    Engine::Runtime::Reset();
    Engine::PlayerPrefs::Reload();
    Velmo::Setting::VelmoSetting::Reset();
    Velmo::Resources::PathConst::Reset();
    Velmo::Resources::HotFixManager::Instance().Reset();
    CustomLuaClient::LoadFinishedAction = nullptr;
    GlobalManagerUtils::LuaStateManager = nullptr;
    Voru::Scenes::BootScene::Build();
    // At most 2000 frames of 0.02 s, or 40 s of virtual time.
    for (int i = 0; i < 2000 && !InLuaState(); ++i) {
        // Real work is waited for before the clock steps, so that a slow install or transfer does
        // not use up the frame limit.
        Engine::Workers::WaitIdle();
        if (Engine::WebRequest::RunningCount() > 0)
            Engine::WebRequest::Wait(0.05f);
        Engine::Runtime::RunFrame(0.02f);
    }
    // Stops the run, so that an unfinished boot is not reported as a time.
    if (!InLuaState())
        throw std::runtime_error("boot did not reach the script state");
}

void BM_Boot(benchmark::State& state, bool warm) {
    // The library may call BM_Boot several times while it settles the iteration count; the static
    // initialiser registers the bindings just once.
    static const bool bound = [] {
        Voru::Game::RegisterStartUpBindings();
        return true;
    }();
    (void)bound;
    TestSupport::TestHttpServer server;
    server.SetResponse("/Config/LauncherConfig.json", R"({"UMPAndroid":{"EnableUMP":0}})");
    Velmo::Resources::HotFixManager::ServerRootsOverride = std::vector<std::string>{server.BaseUrl()};
    const auto root = Folder();
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    Engine::AppPaths::SetDataPath(root / "data");
    // Installs the content outside the timed loop, so that every measured boot finds it in place.
    if (warm)
        BootOnce();
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            // The previous boot's runtime is reset before its folder is deleted, and the
            // preferences are reloaded after that. On the first pass there is no folder yet, which
            // remove_all accepts.
            Engine::Runtime::Reset();
            std::filesystem::remove_all(root / "data");
            Engine::PlayerPrefs::Reload();
            state.ResumeTiming();
        }
        BootOnce();
    }
    // The runtime goes first, while its paths, its folder and the server still exist.
    Engine::Runtime::Reset();
    Engine::AppPaths::Reset();
    std::filesystem::remove_all(root);
}

BENCHMARK_CAPTURE(BM_Boot, Cold, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Boot, Warm, true)->Unit(benchmark::kMillisecond);

} // namespace
