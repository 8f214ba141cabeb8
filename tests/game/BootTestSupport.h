#pragma once

// The app booted headless as on the phone: the repository's content copied into a
// temporary content folder, a loopback HTTP server as the content server, the frame
// clock stepped by the test (the install's worker and the HTTP transfers are waited
// for between frames, so every run takes the same frames).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Setting/VelmoSetting.h"
#include "core/texts/ResLanguageManager.h"
#include "game/GameLauncher.h"
#include "game/GameLooper.h"
#include "game/GlobalManagerUtils.h"
#include "game/lua/StartUpBindings.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "net/NetClientManager.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "platform/lua/LuaState.h"
#include "platform/sdk/ConsentSdk.h"
#include "platform/sdk/FirebaseSdk.h"
#include "platform/sdk/SignInSdk.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoaderManager.h"
#include "scenes/BootScene.h"
#include "services/AppleAuthHelper.h"
#include "services/EventSDK.h"
#include "services/FacebookManager.h"
#include "services/FirebaseHelper.h"
#include "services/GoogleLoginManager.h"
#include "services/GooglePlayGamesManager.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"
#include "services/PrivacyTermHelper.h"
#include "services/ZendeskMain.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestHttpServer.h"
#include "ui/UIManager.h"
#include "update/DownloadManager.h"
#include "update/PackHotfixManager.h"

namespace BootTest {

// Puts global managers, SDK records, callbacks and overrides back to their starting values. A new
// global that start-up writes belongs here too, or its value reaches the next test in the process.
inline void ResetStartUp() {
    GameTest::ResetGame();
    CoreTest::ResetPhone();
    Velmo::Resources::PathConst::Reset();
    Velmo::Resources::HotFixManager::ServerRootsOverride.reset();
    Velmo::Resources::HotFixManager::FailCopyOf.clear();
    Velmo::Resources::DownloadManager::Instance().Reset();
    Velmo::Resources::PackHotfixManager::Instance().Reset();
    ResourceLoaderManager::Reset();
    HttpManager::Reset();
    HttpRequestHelper::Reset();
    NetClientManager::Reset();
    PrivacyTermHelper::Reset();
    Sdk::ConsentSdk::Reset();
    Sdk::SignInSdk::Reset();
    LogHelper::EnableAppsflyerLog = false;
    Velmo::SDK::GoogleLogin::GoogleLoginManager::Reset();
    Velmo::FBSdk::FacebookManager::Reset();
    Velmo::SDK::EventSDK::Reset();
    Velmo::SDK::FirebaseHelper::Reset();
    Sdk::FirebaseSdk::Reset();
    GooglePlayGamesManager::PlayGamesHandler.reset();
    Velmo::AppleAuth::AppleAuthHelper::bridge.reset();
    ZendeskMain::instance().zendeskCallBackHandler.reset();
    UIManager::Instance().Reset();
    PageJumpBlog::Reset();
    Velmo::Setting::VelmoSetting::Reset();
    CustomLuaClient::LoadFinishedAction = nullptr;
    LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
    LuaResLoaderUtils::SetDefaultRoot(Engine::AppPaths::ContentPath() / "Lua");
    Lua::LuaState::ClearExceptionCallback();
    GlobalManagerUtils::FsmManager = nullptr;
    GlobalManagerUtils::BqManager = nullptr;
    GlobalManagerUtils::FirebaseManager = nullptr;
    GlobalManagerUtils::LuaStateManager = nullptr;
    GameLooper::serverType = 0;
}

class Boot : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::copy(VORU_CONTENT_DIR, content(), std::filesystem::copy_options::recursive);
        // The reset clears ServerRootsOverride, so the server's address can be set only after it.
        ResetStartUp();
        Voru::Game::RegisterStartUpBindings();
        Velmo::Resources::HotFixManager::ServerRootsOverride = std::vector<std::string>{server.BaseUrl()};
    }
    void TearDown() override {
        // Waiting first keeps a worker's job from still running while the runtime and the managers
        // are reset beneath it.
        Engine::Workers::WaitIdle();
        Engine::Runtime::Reset();
        ResetStartUp();
        LuaBinderCustom::ClearBinders();
        // The built-in texts were read from this test's content.
        ResLanguageManager::Instance()->languages.reset();
        EngineTest::TearDown();
    }

    std::filesystem::path content() const { return temp.path() / "content"; }
    std::string installed() const { return Velmo::Resources::PathConst::DestPath(); }

    // One frame, after the worker's and the transfers' pending work.
    void Step() {
        Engine::Workers::WaitIdle();
        if (Engine::WebRequest::RunningCount() > 0)
            Engine::WebRequest::Wait(0.05f);
        Engine::Runtime::RunFrame(0.02f);
        // The state is sampled once after the frame and stored only when it differs from the last
        // one, so a state entered and left within one frame does not appear. A restart through
        // copy and Lua adds two more entries.
        if (GameLauncher* l = GameLauncher::Instance(); l && l->StateMachine) {
            const std::string s = l->StateMachine->GetCurrentStateName();
            if (states.empty() || states.back() != s)
                states.push_back(s);
        }
    }
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default limit of 3000 frames at 0.02 s is 60 s of game time.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step();
        }
        // Gives the last frame's result a chance to count.
        return done();
    }
    // Builds the launcher without running a frame, so a test can still change things or subscribe
    // before the first Step.
    GameLauncher* Start() {
        GameLauncher* l = Voru::Scenes::BootScene::Build();
        states.clear();
        return l;
    }
    // Usable as a RunUntil condition at any moment, since a missing launcher or state machine
    // gives false.
    static bool InLuaState() {
        GameLauncher* l = GameLauncher::Instance();
        return l && l->StateMachine && l->StateMachine->GetCurrentStateName() == GameLauncher::STATE_LUA;
    }
    // A number the scripts hold at a dotted path; -1 without a runtime.
    static long long ScriptNumber(const std::string& path) {
        // A path that is missing or holds no integer gives -1 as well, so -1 alone does not tell
        // which of these happened.
        auto* host = Voru::Game::LuaStateManager::Current();
        if (!host || !host->LiveState())
            return -1;
        return host->LiveState()->GetValue(path).AsInteger().value_or(-1);
    }

    // Built with the fixture, so its address is known when SetUp runs.
    TestSupport::TestHttpServer server;
    std::vector<std::string> states;
};

} // namespace BootTest
