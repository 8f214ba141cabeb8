/*
 * Boots the game and restarts it. Awake does the work that happens once per process: it fills the
 * hooks of other layers with lambdas and static methods, registers settings sections and starts
 * the native bridges. GameStartUp then builds what a restart has to rebuild: the script loader,
 * the managers and the state machine. A restart is a coroutine that empties the asset loaders,
 * drops the managers and calls GameStartUp again, with two flags recording which kind of restart
 * it is. Callbacks that need the launcher or the script host look them up when they run, because
 * either may be gone by then.
 */
#include "game/GameLauncher.h"

#include "core/CoroutineManager.h"
#include "core/Fsm/FsmManager.h"
#include "core/GameManager.h"
#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Setting/VelmoSetting.h"
#include "core/Tools/Utils.h"
#include "core/native/NativeUtils.h"
#include "core/native/NativeUtilsListener.h"
#include "core/native/ScreenRecord.h"
#include "game/GameLooper.h"
#include "game/GameStateCopyABFromInternal.h"
#include "game/GameStateLauncher.h"
#include "game/GameStateLoading.h"
#include "game/GameStateLuaState.h"
#include "game/GameStateSelectServer.h"
#include "game/GlobalGameSetting.h"
#include "game/GlobalManagerUtils.h"
#include "game/UtilsVoruPart.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "net/NetClientManager.h"
#include "net/NetLogHooks.h"
#include "net/NetworkingSetting.h"
#include "physics/jobs/PhyJobHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineComponentTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/lua/LuaState.h"
#include "playback/Ball.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/GfxManager.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesLoaderSetting.h"
#include "services/AppleAuthHelper.h"
#include "services/AppleCallBackListener.h"
#include "services/BQLogSetting.h"
#include "services/BigQueryDataSet.h"
#include "services/BigQueryLoggerManager.h"
#include "services/EventSDK.h"
#include "services/EventSdkSetting.h"
#include "services/FacebookCallBackListener.h"
#include "services/FacebookManager.h"
#include "services/GoogleLoginCallbackListener.h"
#include "services/GoogleLoginManager.h"
#include "services/GoogleLoginSetting.h"
#include "services/GooglePlayGamesHandlerImp.h"
#include "services/GooglePlayGamesManager.h"
#include "services/LogHelper.h"
#include "services/PageJumpBlog.h"
#include "services/ZendeskMain.h"
#include "ui/UIManager.h"
#include "ui/UIMessageBox.h"
#include "ui/effects/VelmoUIOutLighting.h"
#include "update/DownloadManager.h"
#include "update/HotFixManager.h"
#include "update/PackHotfixManager.h"
#include "update/SettingFileLoader.h"
#include "update/UICheckHotfix.h"

namespace {
// Set by the first launcher's Awake and cleared by that same launcher's OnDestroy.
Engine::Ref<GameLauncher> gInstance;

// The script host once its scripts have loaded; null before.
Voru::Game::LuaStateManager* ReadyHost() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    return host && host->HasInit ? host : nullptr;
}
} // namespace

GameLauncher::GameLauncher() = default;
GameLauncher::~GameLauncher() = default;

GameLauncher* GameLauncher::Instance() {
    return gInstance.Get();
}

SettingFileLoader* GameLauncher::FileLoader() {
    // Built on the first call and kept until the process exits, so the pointer given to
    // VelmoSetting::Init stays valid through restarts and after the launcher is destroyed.
    static SettingFileLoader loader;
    return &loader;
}

void GameLauncher::Awake() {
    // A second launcher leaves the hooks and services of the first alone. The inert_ mark makes
    // its OnDestroy skip the shared tear-down as well.
    if (gInstance) {
        inert_ = true;
        return;
    }
    // The launcher has to survive scene switches, since it runs the restart coroutine and the
    // hooks below find it through Instance().
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    gInstance = this;
    // Looked up at each call instead of capturing this, so the hook yields null once the launcher
    // is gone.
    GfxManager::EffectsHost = [] { return static_cast<Engine::Component*>(GameLauncher::Instance()); };
    // Restarts re-enter at GameStartUp and not here, so both values stay as they were at the first
    // boot.
    OriginalResolution = {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
    OriginalSafeArea = Engine::Screen::safeArea();
    Velmo::Core::Tools::Utils::TryFixTurkishCasingCultureInfo();
    Velmo::Core::NativeUtils::NativeUtilsListener::Init();
    // Written at every process start, so a language stored under this key by an earlier run is
    // replaced.
    Engine::PlayerPrefs::SetString("language", Velmo::Core::NativeUtils::NativeUtils::GetDefaultLanguage());
    // The component types stored templates may name, before anything is loaded.
    Engine::EngineComponentTemplates::Register();
    UIMessageBox::RegisterTemplate();
    BallVoru::Mechanics::Ball::RegisterTemplate();
    // The sections are registered ahead of VelmoSetting::Init below, so their types are known when
    // it receives the file loader.
    Velmo::Setting::VelmoSetting::RegisterSection<Velmo::Resources::ResourcesLoaderSetting>();
    Velmo::Setting::VelmoSetting::RegisterSection<GlobalGameSetting>();
    Velmo::Setting::VelmoSetting::RegisterSection<Velmo::SDK::GoogleLogin::GoogleLoginSetting>();
    Velmo::Setting::VelmoSetting::RegisterSection<Velmo::Logger::BQLogSetting>();
    Velmo::Setting::VelmoSetting::RegisterSection<Velmo::Networking::NetworkingSetting>();
    Velmo::Setting::VelmoSetting::RegisterSection<Velmo::SDK::EventSdkSetting>();
    // Networking's diagnostic rows and the game's speed-test switch come from the layers above it.
    NetLogHooks::LogFixLog = &LogHelper::LogFixLogOnBigQuery;
    // The logger manager is added later, in AddManagers, and removed during a restart, so it is
    // looked up per row. A row that finds no manager or no data set is dropped.
    NetLogHooks::LogDelay = [](const std::string& table, const std::string& json) {
        if (auto* manager = Velmo::Logger::BigQueryLoggerManager::Current())
            if (auto set = manager->GetSet())
                set->LogDelay(table, json, false);
    };
    // Reads the section on each call, so a settings reload takes effect without setting the hook
    // again. Missing settings count as false.
    NetClientManager::GameServerTestSpeed = [] {
        auto* settings = Velmo::Setting::VelmoSetting::Instance();
        auto section = settings ? settings->GetObjectSettingWithDefaultName<GlobalGameSetting>() : nullptr;
        return section && section->GameServerTestSpeed;
    };
    Velmo::Setting::VelmoSetting::Init(FileLoader());
    Engine::Application::SetTargetFrameRate(60);
    Engine::Screen::SetSleepTimeout(Engine::Screen::SystemSetting);
    Velmo::Resources::ResourceLoader::VideoClipUseResourcesLoader = true;
    Velmo::Core::NativeUtils::ScreenRecord::Init();
    // The token is kept because OnDestroy needs it to unsubscribe; 0 stands for no subscription.
    lowMemoryToken_ = Engine::Application::lowMemory().Subscribe([] { ApplicationOnLowMemory(); });
    Velmo::Resources::HotFixManager::Instance().AfterOnAssetLoadError = &GameLauncher::OnAssetLoadError;
    Velmo::Resources::DownloadManager::Instance().OnDownloadOneError = &GameLauncher::OnDownloadAssetError;
    // The resource loaders' pack checks and downloads go through the content-pack manager.
    Velmo::Resources::PackHotfixManager::Install();
    Velmo::SDK::GoogleLogin::GoogleLoginManager::Init<Voru::EventSDK::GoogleLoginCallbackListener>();
    GooglePlayGamesManager::PlayGamesHandler = std::make_shared<GooglePlayGamesHandlerImp>();
    GooglePlayGamesManager::InitAuthenticate();
    Voru::Core::Physics::PhyJobHelper::Init(30, 10);
    // Stores the selector's choice in static state: picking 2, for example, makes
    // GameLooper::serverType 2, the test environment. GetCurrentServerType does not read it.
    UICheckHotfix::SetServerType = [](int type) { GameLooper::serverType = type; };
    UICheckHotfix::SetGameServer = [](const std::string& address, int port) {
        NetClientManager::address = address;
        NetClientManager::port = port;
    };
    UICheckHotfix::StopTasks = &GameLauncher::StopAllTasks;
    UICheckHotfix::SetAnalyticsLog = [](bool on) { LogHelper::EnableAppsflyerLog = on; };
    UICheckHotfix::PageJump = [](const std::string& page, const std::string& trigger) {
        PageJumpBlog::OnJump(page, trigger, true, "");
    };
    // True after ClearAndRestart, but false after ReloadHotfixAndRestart, which resets the flag.
    PageJumpBlog::IsRestart = [] { return GameLauncher::Instance() && GameLauncher::Instance()->GetIsRestart(); };
    UICheckHotfix::TextureQuality = [] {
        return static_cast<int>(Velmo::Core::Tools::UtilsVoruPart::GetTextureGraphicQuality());
    };
    VelmoUIOutLighting::IsLowTextureQuality = [] {
        return Velmo::Core::Tools::UtilsVoruPart::GetTextureGraphicQuality() ==
               Velmo::Core::Tools::GraphicsQuality::Low;
    };
    UICheckHotfix::ServerListHost = [] {
        auto* settings = Velmo::Setting::VelmoSetting::Instance();
        auto section = settings ? settings->GetObjectSettingWithDefaultName<GlobalGameSetting>() : nullptr;
        return section ? section->ServerListHost : std::string();
    };
    // StateMachine is null from the tear-down of a restart until StartFsm, and a confirmation that
    // arrives in that gap is ignored.
    UICheckHotfix::ConfirmServer = [] {
        if (GameLauncher* launcher = Instance(); launcher && launcher->StateMachine)
            launcher->StateMachine->ChangeState(STATE_COPY);
    };
    // The default of -1 marks a missing entry. The first run reads -1, which is below 0, and
    // stores the current time; later runs read that stamp back and leave it alone.
    if (Engine::PlayerPrefs::GetFloat("FirstInstallDate", -1.0f) < 0.0f)
        Engine::PlayerPrefs::SetFloat("FirstInstallDate",
                                      static_cast<float>(Velmo::Core::Tools::Utils::GetTimeStamp(true)));
    // Comes last because it enters the first state, which may already use the settings and hooks
    // put in place above.
    GameStartUp();
}

// Runs at boot and again after each restart's tear-down, so whatever is added here must tolerate
// being repeated. AddManagers has to precede StartFsm, which creates its machine through
// GlobalManagerUtils::FsmManager.
void GameLauncher::GameStartUp() {
    InitLuaResLoader();
    AddManagers();
    Velmo::FBSdk::FacebookManager::Init<Voru::EventSDK::FacebookCallBackListener>(true);
    HttpManager::GetCountryCode();
    StartFsm();
}

void GameLauncher::InitLuaResLoader() {
    LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
    // Scripts come only from the installed content.
    LuaResLoaderUtils::SetDefaultRoot(Velmo::Resources::PathConst::DestPath() + "Lua");
    Lua::LuaState::SetExceptionCallback(&GameLauncher::LuaExceptionCallback);
    // Runs when the scripts have loaded. The UI manager is initialised before the change to
    // STATE_LUA, so that state can rely on it. A load that finishes while a restart has no state
    // machine is ignored.
    CustomLuaClient::LoadFinishedAction = [] {
        GameLauncher* launcher = Instance();
        if (!launcher || !launcher->StateMachine)
            return;
        UIManager::Instance().Init();
        launcher->StateMachine->ChangeState(STATE_LUA);
    };
}

void GameLauncher::AddManagers() {
    GlobalManagerUtils::Init();
    GlobalManagerUtils::AddFsmManager();
    GlobalManagerUtils::AddBigQueryLoggerManager();
    GlobalManagerUtils::AddFirebaseManager();
}

void GameLauncher::StartFsm() {
    // The launcher keeps only a plain pointer to the machine, which is why ClearBeforeRestart
    // nulls it before the managers are removed.
    StateMachine = GlobalManagerUtils::FsmManager->CreateStateMachine(Instance());
    // All five states are added before the first ChangeState, because the launcher state moves on
    // to STATE_COPY at once and must find it registered.
    StateMachine->AddState(STATE_LAUNCHER, std::make_unique<GameStateLauncher>())
        .AddState(STATE_COPY, std::make_unique<GameStateCopyABFromInternal>())
        .AddState(STATE_LUA, std::make_unique<GameStateLuaState>())
        .AddState(STATE_LOADING, std::make_unique<GameStateLoading>())
        .AddState(STATE_SELECT_SERVER, std::make_unique<GameStateSelectServer>());
    // The flag is used up here. After ReloadHotfixAndRestart this start goes straight to
    // STATE_COPY; a later ClearAndRestart finds the flag false and begins at STATE_LAUNCHER.
    if (_isHotfixRestart) {
        _isHotfixRestart = false;
        StateMachine->ChangeState(STATE_COPY);
    } else {
        StateMachine->ChangeState(STATE_LAUNCHER);
    }
}

void GameLauncher::ApplicationOnLowMemory() {
    if (Voru::Game::LuaStateManager* host = ReadyHost())
        if (auto f = host->GetGameLuaFunction("LuaExceptionUtils.OnLowMemory"))
            f->Call();
}

// The handler is itself a script function, so an error raised before the scripts have loaded finds
// no ready host and is not passed on.
void GameLauncher::LuaExceptionCallback(const std::string& error) {
    if (Voru::Game::LuaStateManager* host = ReadyHost())
        if (auto f = host->GetGameLuaFunction("LuaExceptionUtils.OnCatchException"))
            f->Call(error);
}

void GameLauncher::OnAssetLoadError(const std::string& bundleName, const std::string& errMsg) {
    LogHelper::LogFixLogOnBigQuery("ASSET_LOAD_ERROR", bundleName, errMsg);
}

void GameLauncher::OnDownloadAssetError(const std::string& path, const std::string& errMsg) {
    LogHelper::LogFixLogOnBigQuery("DOWNLOAD_ASSETS_ERROR", path, errMsg);
}

// Stops the launcher's own coroutines too. A restart in progress is one of them, so calling this
// in the middle of one would keep it from reaching GameStartUp.
void GameLauncher::StopAllTasks() {
    if (auto* host = Velmo::Core::CoroutineManager::Existing())
        host->StopAllCoroutines();
    if (GameLauncher* l = Instance())
        l->StopAllCoroutines();
}

void GameLauncher::InitEventSDK() {
    Velmo::SDK::EventSDK::Init();
    Velmo::SDK::EventSDK* sdk = Velmo::SDK::EventSDK::Instance();
    sdk->ConversionDataCallBack = std::make_shared<Voru::EventSDK::AppsFlyerConversionCallBackListener>();
    sdk->UserInviteCallBack = std::make_shared<Voru::EventSDK::AppsFlyerUserInviteListener>();
    sdk->DeepLinkCallBack = std::make_shared<Voru::EventSDK::AppsFlyerDeepLinkListener>();
    ZendeskMain::instance().zendeskCallBackHandler = std::make_shared<Voru::EventSDK::ZendeskCallBackListener>();
}

void GameLauncher::InitAppleAuth(const std::string& strLogin, const std::string& strCallback) {
    Velmo::AppleAuth::AppleAuthHelper::Init(strLogin, strCallback, std::make_shared<AppleCallBackListener>());
}

// A result that arrives after the launcher is gone is dropped.
void GameLauncher::InitAttListener() {
    Velmo::Core::NativeUtils::NativeUtilsListener::SetAttCallback([](const std::string& result) {
        if (GameLauncher* launcher = Instance())
            launcher->OnRequestATTPermissionFinished(result);
    });
}

// Started on the shared runner and not on the launcher; StopAllTasks ends it in either case.
void GameLauncher::OnRequestATTPermissionFinished(const std::string& result) {
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(WaitForRequestAttPermissionFinished(result));
}

// The result is taken by value because the coroutine outlives its caller: a reference could dangle
// by the time the wait ends.
Engine::Routine GameLauncher::WaitForRequestAttPermissionFinished(std::string result) {
    // Until the scripts have loaded: the host exists before its scripts define the
    // function, and a result delivered then would be lost.
    co_await Engine::WaitUntil{[] { return ReadyHost() != nullptr; }};
    // The action may run later than this point, so the host is looked up again inside it.
    Velmo::Core::GameManager::Instance()->DoActionInMainThread([result] {
        if (Voru::Game::LuaStateManager* host = ReadyHost())
            if (auto f = host->GetGameLuaFunction("ServerDataUtils.OnRequestATTPermissionFinished"))
                f->Call(result);
    });
}

void GameLauncher::ClearAndRestart() {
    _isRestart = true;
    restartTask_ = StartCoroutine(Restart());
}

// Clears _isRestart, so the page-jump hook does not report this as a plain restart, and sets the
// flag that makes StartFsm skip the launcher state.
void GameLauncher::ReloadHotfixAndRestart() {
    _isRestart = false;
    _isHotfixRestart = true;
    restartTask_ = StartCoroutine(Restart());
}

// GameStartUp has to wait for the whole tear-down, otherwise RemoveAllManagers would drop the
// managers it had just added.
Engine::Routine GameLauncher::Restart() {
    co_await ClearBeforeRestart();
    GameStartUp();
    ++restartCount;
}

Engine::Routine GameLauncher::ClearBeforeRestart() {
    ClearTables();
    // (Waits built apart from their co_await: GCC 12 destroys temporaries inside one twice.)
    Engine::Task<bool> assets = ResourceLoaderManager::AssetLoader().ClearAllAsset(Velmo::Resources::UnloadType::All);
    Engine::WaitUntil assetsCleared{[assets] { return assets.IsCompleted(); }};
    co_await assetsCleared;
    // The second loader is cleared only after the first has finished, and both while the managers
    // still exist.
    Engine::Task<bool> resources =
        ResourceLoaderManager::ResourceLoader().ClearAllAsset(Velmo::Resources::UnloadType::All);
    Engine::WaitUntil resourcesCleared{[resources] { return resources.IsCompleted(); }};
    co_await resourcesCleared;
    // Nulled before the managers go, so hooks that test StateMachine see null and not a pointer
    // into a removed manager.
    StateMachine = nullptr;
    GlobalManagerUtils::RemoveAllManagers();
}

// Without this, tables cached before a hotfix would still be served after the restart.
void GameLauncher::ClearTables() {
    Velmo::Csv::CsvLoader<int>::Clear();
    Velmo::Csv::CsvLoader<std::string>::Clear();
    ++tableClears;
}

void GameLauncher::OnDestroy() {
    if (inert_)
        return;
    if (lowMemoryToken_)
        Engine::Application::lowMemory().Unsubscribe(lowMemoryToken_);
    // Tests only that a host exists, not HasInit as ReadyHost does. The scripts get their quit
    // call before the HTTP helper and the physics jobs are shut down.
    if (GlobalManagerUtils::LuaStateManager && Voru::Game::LuaStateManager::Current())
        if (auto f = Voru::Game::LuaStateManager::Current()->GetGameLuaFunction("OnApplicationQuit"))
            f->Call(true);
    HttpRequestHelper::Destroy();
    Voru::Core::Physics::PhyJobHelper::Dispose();
    // Only the launcher that registered itself may clear the reference.
    if (gInstance.Get() == this)
        gInstance = nullptr;
}
