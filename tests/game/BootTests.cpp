/*
 * Boots the whole app and checks what start-up leaves in launcher states, preferences, installed
 * files, SDK call records and script variables. Inputs that creation or the install reads, such as
 * server replies, content files and tier settings, are put in place before Start(); frames then
 * run until a condition holds. Restarts and state changes asked for by scripts are posted, so
 * their effects are checked only after further frames. Two parameterised suites run one test body
 * over several server replies, one for the launcher configuration and one for the server list.
 */
#include <algorithm>
#include <fstream>
#include <optional>

#include "core/Setting/VelmoSetting.h"
#include "core/native/NativeUtilsListener.h"
#include "game/UtilsVoruPart.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/TypeName.h"
#include "platform/native/Device.h"
#include "resources/CsvFileListUtil.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "services/EventSdkSetting.h"
#include "services/LogHelper.h"
#include "tests/game/BootTestSupport.h"
#include "ui/UIMessageBox.h"
#include "ui/effects/VelmoUIOutLighting.h"

namespace {

using BootTest::Boot;
using Velmo::Resources::HotFixManager;

// The counters live in the module table that Lua keeps in package.loaded, so they can be read only
// once the module has been loaded by the running script state.
const char* kUpdates = "package.loaded.GameStateLuaState.updateCount";
const char* kEnters = "package.loaded.GameStateLuaState.enterCount";
// Requests arrive with two leading slashes. The test registers its reply with the first one cut
// off, and compares request paths with the full text.
const std::string kConfig = "//Config/LauncherConfig.json";

// Joins each record as event:eKey:eValue, for example CONFIG_DOWNLOAD_ERROR:LauncherConfig:HTTP
// 404. A field that a record lacks becomes empty text, so the comparison shows the gap.
std::vector<std::string> FixLogEvents() {
    std::vector<std::string> out;
    for (const auto& r : Velmo::Logger::BigQueryLoggerManager::Records().Table("fixlog_02"))
        out.push_back(r.value("event", "") + ":" + r.value("eKey", "") + ":" + r.value("eValue", ""));
    return out;
}

struct ConfigCase {
    const char* name;
    int refusals;       // requests answered 500 first
    const char* config; // nullptr: no file (404)
    bool holdUmp;
    // Counts every attempt, refused ones included: three refusals and one answer make 4.
    size_t requests;
    std::vector<std::string> sdkCalls;
    // True where the configuration is never obtained; exactly one error record is then expected,
    // not one per attempt.
    bool configError;
};

class BootConfig : public Boot, public ::testing::WithParamInterface<ConfigCase> {};

// Start-up has to reach the scripts in each case, even with no configuration at all. What differs
// is the number of requests, the consent calls and the error record.
TEST_P(BootConfig, ReachesTheScriptsWithTheConfiguredConsentFlow) {
    const ConfigCase& c = GetParam();
    if (c.config)
        server.SetResponse(kConfig.substr(1), c.config);
    // The refusals are used up first: with 3, requests one to three get a 500 and the fourth gets
    // the configuration.
    server.RefuseNext(c.refusals);
    Sdk::ConsentSdk::holdUmp = c.holdUmp;
    Start();
    if (c.holdUmp) {
        ASSERT_TRUE(RunUntil([] { return !Sdk::ConsentSdk::Calls().empty(); }));
        // Twenty more frames, 0.4 s of game time, show that start-up really waits for the answer
        // and is not merely a few frames short of the assets.
        for (int i = 0; i < 20; ++i)
            Step();
        // The assets wait for the consent flow.
        EXPECT_EQ(ResourceLoaderManager::AssetLoader().initCount, 0);
        Sdk::ConsentSdk::AnswerUmp();
    }
    ASSERT_TRUE(RunUntil(InLuaState));
    // The whole path is compared, so waiting for the configuration or the consent answer must not
    // show up as a state of its own.
    EXPECT_EQ(states, (std::vector<std::string>{"GameStateCopyABFromInternal", "GameStateLuaState"}));
    EXPECT_EQ(server.RequestCount(), c.requests);
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.path, kConfig);
        // A search limited to position 0 makes this a prefix test: the query has to begin with v=.
        EXPECT_EQ(r.query.rfind("v=", 0), 0u);
    }
    EXPECT_EQ(Sdk::ConsentSdk::Calls(), c.sdkCalls);
    EXPECT_EQ(ResourceLoaderManager::AssetLoader().initCount, 1);
    auto events = FixLogEvents();
    if (c.configError)
        EXPECT_EQ(events, (std::vector<std::string>{"CONFIG_DOWNLOAD_ERROR:LauncherConfig:HTTP 404"}));
    else
        EXPECT_TRUE(events.empty());
    EXPECT_EQ(ScriptNumber(kEnters), 1);
}

// With both flows enabled, Usercentrics is the one started and the other is only reset.
// DisabledVersion names 1.0.0 for both flows and expects no SDK call. EnableUmpTwo shows that a
// value of 2 does not enable the flow as 1 does.
INSTANTIATE_TEST_SUITE_P(
    Configurations, BootConfig,
    ::testing::Values(
        ConfigCase{"None", 0, nullptr, false, 4, {}, true},
        ConfigCase{"ThreeFailuresThenAnswer", 3, R"({"UMPAndroid":{"EnableUMP":0}})", false, 4, {}, false},
        ConfigCase{"Usercentrics",
                   0,
                   R"({"UCAndroid":{"EnableUC":1},"UMPAndroid":{"EnableUMP":1}})",
                   false,
                   1,
                   {"UmpReset", "UsercentricsSetOptions:false,true", "UsercentricsInitialize"},
                   false},
        ConfigCase{"ConsentManagement",
                   0,
                   R"({"UMPAndroid":{"EnableUMP":1}})",
                   true,
                   1,
                   {"UmpRequestUpdateAndShowForm"},
                   false},
        ConfigCase{
            "DisabledVersion",
            0,
            R"({"UCAndroid":{"EnableUC":1,"DisableUCVersions":["1.0.0"]},"UMPAndroid":{"EnableUMP":1,"DisableUMPVersions":["1.0.0 ","1.0.0"]}})",
            false,
            1,
            {},
            false},
        ConfigCase{"EnableUmpTwo", 0, R"({"UMPAndroid":{"EnableUMP":2}})", false, 1, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boot, CreationAndManagersInOrder) {
    // A value stored before the start stands for an earlier run; the check below shows that
    // start-up keeps it.
    Engine::PlayerPrefs::SetFloat("FirstInstallDate", 123.0f);
    GameLauncher* l = Start();
    ASSERT_NE(l, nullptr);
    // A second launcher changes nothing.
    EXPECT_EQ(Voru::Scenes::BootScene::Build(), l);
    EXPECT_EQ(GameLauncher::Instance(), l);
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("FirstInstallDate"), 123.0f);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
    EXPECT_NE(GlobalManagerUtils::FsmManager, nullptr);
    EXPECT_NE(GlobalManagerUtils::BqManager, nullptr);
    EXPECT_NE(GlobalManagerUtils::FirebaseManager, nullptr);
    // The script host only once the content is installed.
    EXPECT_EQ(GlobalManagerUtils::LuaStateManager, nullptr);
    EXPECT_EQ(Voru::Game::LuaStateManager::Current(), nullptr);
    EXPECT_EQ(GameLooper::GetCurrentServerType(), GameLooper::CDN_PRODUCT);
    ASSERT_TRUE(RunUntil(InLuaState));
    EXPECT_TRUE(std::filesystem::exists(installed() + "FileList.csv"));
    EXPECT_EQ(GlobalManagerUtils::LuaStateManager, Voru::Game::LuaStateManager::Current());
    EXPECT_EQ(UIManager::Instance().initCount, 1);
    // The 100 comes from MAX_MODULE_SAVE_COUNT in the UIEnum script, so this also shows that the
    // script was loaded and read.
    EXPECT_EQ(UIManager::Instance().MaxModuleSaveCount, 100);
    EXPECT_TRUE(UIManager::Instance().UIModuleEnum);
}

// The script's update must follow the logic steps and not the frames, while entering the state
// happens once.
TEST_F(Boot, StateUpdateOncePerLogicStepAfterStateEnter) {
    Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    EXPECT_EQ(ScriptNumber(kEnters), 1);
    // The state may have been updated before the wait ended, so both counters are compared as
    // differences from here.
    const long long before = ScriptNumber(kUpdates);
    const auto stepsBefore = GameLooper::Instance->FrameCount;
    for (int i = 0; i < 50; ++i)
        Step();
    EXPECT_EQ(ScriptNumber(kUpdates) - before, GameLooper::Instance->FrameCount - stepsBefore);
    EXPECT_EQ(ScriptNumber(kEnters), 1);
}

TEST_F(Boot, AMissingModuleLeavesTheStateIdle) {
    // Removed before the start, so the install has no such file to copy. The launcher must still
    // reach its Lua state, and the absent module makes the counter read -1.
    std::filesystem::remove(content() / "Lua" / "GameStateLuaState.lua");
    Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(ScriptNumber(kEnters), -1);
}

TEST_F(Boot, ScriptsComeFromTheInstalledContentOnly) {
    Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    Lua::LuaState* s = Voru::Game::LuaStateManager::Current()->LiveState();
    // Each result is turned into text inside Lua, so a nil or false result differs from a global
    // that was never set. tostring takes only the first value pcall returns, which is false when
    // dofile raises an error.
    s->DoString("r1 = type(package.loadlib); r2 = tostring(pcall(dofile, '/etc/passwd')); "
                "r3 = tostring(loadfile('UIEnum') ~= nil); r4 = dofile('UIEnum').MAX_MODULE_SAVE_COUNT");
    EXPECT_EQ(s->GetValue("r1").AsText(), "nil");
    EXPECT_EQ(s->GetValue("r2").AsText(), "false");
    EXPECT_EQ(s->GetValue("r3").AsText(), "true");
    EXPECT_EQ(s->GetValue("r4").AsInteger(), 100);
}

TEST_F(Boot, InstallCopiesOnceAndAgainForANewBuild) {
    Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    // Kept for the second install: editing a file does not change how many there are, so that
    // install must copy the same number.
    const int copied = HotFixManager::Instance().lastInstallCopied;
    EXPECT_GT(copied, 5);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("build_guid"), HotFixManager::BuildGuid());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("hot_version"), "1.0.0");
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("hot_version_gq"));

    // Up to date: nothing copied (a marker in an installed file survives).
    const std::string marker = installed() + "Lua/Marker.lua";
    Engine::Files::WriteAtomic(marker, "-- kept");
    // The 7 differs from the packaged 100, so the value read after the restart tells which of the
    // two copies the scripts use.
    Engine::Files::WriteAtomic(installed() + "Lua/UIEnum.lua", "return {MAX_MODULE_SAVE_COUNT = 7}");
    // An impossible count, which stays in place if the restart installs nothing.
    HotFixManager::Instance().lastInstallCopied = -1;
    Velmo::Core::Tools::UtilsVoruPart::ForceReloadHotfix();
    // The Lua state is still current right after the call, so the restart count is needed to tell
    // the new run from the old one.
    ASSERT_TRUE(RunUntil([] { return GameLauncher::Instance()->restartCount == 1 && InLuaState(); }));
    EXPECT_EQ(HotFixManager::Instance().lastInstallCopied, -1);
    EXPECT_EQ(UIManager::Instance().MaxModuleSaveCount, 7);

    // An edited shipped script is a new build: installed again.
    std::ofstream(content() / "Lua" / "Main.lua", std::ios::app) << "\n-- edited\n";
    Velmo::Core::Tools::UtilsVoruPart::ForceReloadHotfix();
    ASSERT_TRUE(RunUntil([] { return GameLauncher::Instance()->restartCount == 2 && InLuaState(); }));
    // The full copy brings UIEnum back to 100 but leaves the marker, which the shipped content
    // does not have: an install writes over files and does not empty the folder.
    EXPECT_EQ(HotFixManager::Instance().lastInstallCopied, copied);
    EXPECT_EQ(UIManager::Instance().MaxModuleSaveCount, 100);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(Boot, AFailingInstallBacksOffThenStopsWithAPrompt) {
    // One file that cannot be copied is enough to fail each attempt.
    HotFixManager::FailCopyOf = "Lua/Main.lua";
    GameLauncher* l = Start();
    std::vector<unsigned> failedAt;
    auto* gm = Velmo::Core::GameManager::Instance();
    // No frame has run since Start(), so the subscription is in time for the first attempt.
    HotFixManager::Instance().OnError.Subscribe(
        [&](auto, const std::string&) { failedAt.push_back(gm->GetLooper()->FrameCount); });
    // The waits add up to 1+2+4+8+16 = 31 s, about 1550 frames of 0.02 s; the limit of 5000 leaves
    // ample room.
    ASSERT_TRUE(RunUntil([&] { return !l->stopReason.empty(); }, 5000));
    // One first attempt and five repeats, which gives the five gaps compared below.
    ASSERT_EQ(failedAt.size(), 6u);
    // 1, 2, 4, 8, 16 s of game time between the attempts (50 steps a second).
    const std::vector<unsigned> gaps = {50, 100, 200, 400, 800};
    // The steps counted between two failures include the attempt itself, hence the tolerance of
    // two steps.
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(static_cast<double>(failedAt[i + 1] - failedAt[i]), gaps[i], 2.0) << i;
    EXPECT_NE(l->stopReason.find("injected failure"), std::string::npos);
    EXPECT_TRUE(UIMessageBox::Instance()->OnShow);
    EXPECT_EQ(Velmo::Resources::DownloadManager::Instance().stopCount, 6);
    // Neither the file list nor the build id may remain, since both belong to a finished install.
    EXPECT_FALSE(std::filesystem::exists(installed() + "FileList.csv"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("build_guid"));
    EXPECT_EQ(GlobalManagerUtils::LuaStateManager, nullptr);
}

TEST_F(Boot, TheShippedContainersAreInstalledAndLoadThroughTheContainerBackEnd) {
    const std::filesystem::path shipped = VORU_CONTENT_DIR;
    // Without the packed containers the remaining checks would have nothing to look at, so the
    // test stops here and says what is needed.
    ASSERT_TRUE(std::filesystem::exists(shipped / "Android" / "FileList.csv")) << "the build packs content/pack.json";
    // Opened before the start, because the warning looked for would be logged during start-up.
    Engine::Debug::Capture logs;
    Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    EXPECT_FALSE(logs.Contains("the asset containers are not usable"));
    auto list = Velmo::AssetBuilder::CsvFileListUtil::LoadDicAtPath(installed() + "FileList.csv");
    ASSERT_TRUE(list);
    for (const char* id : {"localdata", "Manifest"}) {
        const auto* row = list->Find(id);
        // Find returns a pointer to a row that may itself be empty, so both are tested before the
        // row is used.
        ASSERT_TRUE(row && *row) << id;
        EXPECT_EQ((*row)->Location, 1) << id;
        EXPECT_TRUE(std::filesystem::exists(installed() + (*row)->BundleName)) << "copied flat: " << id;
    }
    auto* text = ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::TextAssetObject>(
        "Assets/External/LocalData/AIParamConfig.json", false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, Engine::Files::ReadGuarded(shipped / "External/LocalData/AIParamConfig.json"));
    // The data texts come from the "localdata" container, not the packaged files.
    std::filesystem::remove_all(content() / "External" / "LocalData");
    // The texts are cached once read; without this the next call could answer from memory and
    // prove nothing about the container.
    ResourcesManager::ClearLocalDataContent();
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIParamConfig"), text->text);
    // Confirms that the removal worked, so the text above cannot have come from the packaged file.
    EXPECT_FALSE(Engine::Resources::LoadText("External/LocalData/AIParamConfig")) << "the packaged file is gone";
}

// One tier is given to both platforms, so the result does not depend on which list the running
// platform reads.
TEST_F(Boot, StartUpAppliesTheDeviceTier) {
    using Velmo::DeviceLevel::DeviceLevel;
    auto settings = std::make_shared<Velmo::DeviceLevel::DeviceLevelSettings>();
    Velmo::DeviceLevel::DeviceLevelItemData tier;
    tier.LevelName = "Low";
    tier.Quality = 1;
    // Chosen with a fraction to show that the frame rate is cut to a whole number and not rounded:
    // 30.9 gives 30.
    tier.GameFrame = 30.9f;
    tier.PhysicsFrame = 40.0f;
    tier.DeviceModles = {""}; // every model
    settings->AndroidLevelConfigs = {tier};
    settings->IOSLevelConfigs = {tier};
    // Must come before Start(), since start-up is what applies the tier.
    DeviceLevel::UseSettings(settings);
    Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    // The tier holds steps per second while the engine takes the length of a step: 40 gives 1/40 =
    // 0.025 s.
    EXPECT_FLOAT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 1.0f / 40.0f);
    // Drops the settings put in above, so they do not carry over into another test.
    DeviceLevel::Clear();
}

TEST_F(Boot, TheOuterGlowHalvesItsWidthOnDevicesOfLowTextureQuality) {
    // Cleared first, so a function found after the start can only have been set by the start.
    VelmoUIOutLighting::IsLowTextureQuality = nullptr;
    Start();
    ASSERT_TRUE(VelmoUIOutLighting::IsLowTextureQuality);
    EXPECT_FALSE(VelmoUIOutLighting::IsLowTextureQuality()) << "a desktop is of default quality";
    // Changes the device after start-up, so the same function has to give a new answer without a
    // restart.
    Native::Device::Update([](auto& f) {
        f.platform = 2;
        f.deviceModel = "Google Pixel 7";
        f.systemMemoryMB = 2048;
    });
    EXPECT_TRUE(VelmoUIOutLighting::IsLowTextureQuality()) << "read when asked: the device of now";
    // The device facts are global and would otherwise stay changed.
    Native::Device::Reset();
}

TEST_F(Boot, RestartsBringAFreshScriptState) {
    GameLauncher* l = Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    Lua::LuaState* first = Voru::Game::LuaStateManager::Current()->LiveState();
    // A plain global marks the first script state; a state that was reused would still have it
    // after the restart.
    first->DoString("leftover = 1");
    // The playing sources sit under an object of this name, and the restart has to remove all
    // three children while the object itself stays usable.
    auto* sounds = Engine::GameObject::Create("SoundManager");
    for (int i = 0; i < 3; ++i)
        Engine::GameObject::Create("s" + std::to_string(i), &sounds->transform())
            ->AddComponent<Engine::AudioSource>()
            ->Play();
    // From a script: posted, so the runtime is not closed under the call.
    first->DoString("Velmo.Core.Tools.UtilsVoruPart.RetryOnHotupdate()");
    ASSERT_TRUE(RunUntil([&] { return l->restartCount == 1 && InLuaState(); }));
    EXPECT_TRUE(l->GetIsRestart());
    EXPECT_EQ(sounds->transform().childCount(), 0);
    // An ordinary restart also passes through the install state, so the same two states appear
    // twice.
    EXPECT_EQ(states, (std::vector<std::string>{"GameStateCopyABFromInternal", "GameStateLuaState",
                                                "GameStateCopyABFromInternal", "GameStateLuaState"}));
    Lua::LuaState* second = Voru::Game::LuaStateManager::Current()->LiveState();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetValue("leftover").IsNil());
    EXPECT_EQ(l->tableClears, 1);
    EXPECT_EQ(ResourceLoaderManager::AssetLoader().clearCount, 1);

    Velmo::Core::Tools::UtilsVoruPart::ForceReloadHotfix();
    ASSERT_TRUE(RunUntil([&] { return l->restartCount == 2 && InLuaState(); }));
    // The flag marks a restart in progress and has to be down again once the scripts run, or a
    // later ordinary restart would look like a hot-fix one.
    EXPECT_FALSE(l->_isHotfixRestart);
    // The hot-fix restart starts at the install state.
    EXPECT_EQ(states[states.size() - 2], "GameStateCopyABFromInternal");
}

TEST_F(Boot, ScriptsReachTheLauncherItsMachineAndTheManagers) {
    // Set before the start because the launcher keeps the values it finds then; the script reads y
    // as 34 and width as 1080.
    Engine::Screen::SetSafeArea(Engine::Rect{0.0f, 34.0f, 1080.0f, 2300.0f});
    GameLauncher* l = Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    Lua::LuaState* s = Voru::Game::LuaStateManager::Current()->LiveState();
    // The script gathers its findings in globals, which are read back below. The assignment to a
    // manager runs under pcall, so the refusal becomes false and does not stop the script.
    s->DoString(R"(
        local l = GameLauncher.Instance
        machine = l.StateMachine
        seen = string.format("%s %d %d %d %s %s %s", machine:GetCurrentStateName(), l.OriginalResolution.x,
            l.OriginalSafeArea.y, l.OriginalSafeArea.width, tostring(l:GetIsRestart()),
            tostring(GlobalManagerUtils.LuaStateManager), tostring(GlobalManagerUtils.BqManager))
        refused = tostring(pcall(function() GlobalManagerUtils.LuaStateManager = nil end))
        machine:ChangeState("GameStateLoading")
        still = machine:GetCurrentStateName()
    )");
    EXPECT_EQ(s->GetValue("seen").AsText(),
              "GameStateLuaState " + std::to_string(Engine::Screen::width()) + " 34 1080 false true true");
    EXPECT_EQ(s->GetValue("refused").AsText(), "false");
    // Posted: the state calling it is not ended under the call.
    EXPECT_EQ(s->GetValue("still").AsText(), "GameStateLuaState");
    // The posted change is carried out in the next frame.
    Step();
    EXPECT_EQ(l->StateMachine->GetCurrentStateName(), GameLauncher::STATE_LOADING);

    // A restart from a script runs on the next frame; the old machine handle then
    // finds the new machine.
    s->DoString("GameLauncher.Instance:ClearAndRestart()");
    // Still 0 straight after the call, which shows that the restart did not run inside it.
    EXPECT_EQ(l->restartCount, 0);
    ASSERT_TRUE(RunUntil([&] { return l->restartCount == 1 && InLuaState(); }));
    EXPECT_TRUE(l->GetIsRestart());
}

// The sign-in SDKs at start-up: Play Games authenticates at launch and its answer
// reaches the scripts once they run; Facebook starts once and its ready steps run at
// every start-up; Google sign-in needs the settings' client id.
TEST_F(Boot, SignInSdksStartAndAnswerTheScripts) {
    // Set before the start, since Play Games is asked during creation; the same 4 must later
    // arrive in the scripts.
    Sdk::SignInSdk::playGamesStatus = 4;
    GameLauncher* l = Start();
    // Checked before any frame, so these calls and their order belong to creation itself.
    EXPECT_EQ(Sdk::SignInSdk::Calls(),
              (std::vector<std::string>{"PlayGamesActivate", "PlayGamesAuthenticate", "FacebookInit"}));
    EXPECT_FALSE(Velmo::SDK::GoogleLogin::GoogleLoginManager::init);
    EXPECT_TRUE(Velmo::FBSdk::FacebookManager::needFriend);
    ASSERT_TRUE(RunUntil(InLuaState));
    ASSERT_TRUE(RunUntil([] { return ScriptNumber("GooglePlayGamesUtils.authCount") >= 1; }, 100));
    // A few more frames would reveal a second delivery; the count has to stay at 1.
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(ScriptNumber("GooglePlayGamesUtils.authStatus"), 4);
    EXPECT_EQ(ScriptNumber("GooglePlayGamesUtils.authCount"), 1);
    EXPECT_EQ(Velmo::FBSdk::FacebookManager::readyCount, 1);

    Lua::LuaState* s = Voru::Game::LuaStateManager::Current()->LiveState();
    // InitEventSDK is called twice to show that a repeated call from a script does no harm to the
    // callbacks checked below.
    s->DoString(R"(
        local l = GameLauncher.Instance
        l:InitEventSDK()
        l:InitEventSDK()
        l:InitAppleAuth("https://login.example/apple", "https://game.example/cb")
    )");
    Velmo::SDK::EventSDK* sdk = Velmo::SDK::EventSDK::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->ConversionDataCallBack && sdk->UserInviteCallBack && sdk->DeepLinkCallBack);
    EXPECT_TRUE(ZendeskMain::instance().zendeskCallBackHandler);
    ASSERT_TRUE(Velmo::AppleAuth::AppleAuthHelper::bridge);
    EXPECT_EQ(Velmo::AppleAuth::AppleAuthHelper::bridge->LoginUrl, "https://login.example/apple");
    EXPECT_EQ(Velmo::AppleAuth::AppleAuthHelper::bridge->CallbackUrl, "https://game.example/cb");
    EXPECT_TRUE(Velmo::AppleAuth::AppleAuthHelper::bridge->EventHandler);

    // A restart starts Facebook's ready steps again, not the SDK or Play Games.
    Velmo::Core::Tools::UtilsVoruPart::ForceReloadHotfix();
    ASSERT_TRUE(RunUntil([&] { return l->restartCount == 1 && InLuaState(); }));
    for (int i = 0; i < 3; ++i)
        Step();
    // The count survives the restart and goes from 1 to 2, while the call list below still has a
    // single FacebookInit.
    EXPECT_EQ(Velmo::FBSdk::FacebookManager::readyCount, 2);
    EXPECT_EQ(
        Sdk::SignInSdk::Calls(),
        (std::vector<std::string>{"PlayGamesActivate", "PlayGamesAuthenticate", "FacebookInit", "FacebookActivateApp",
                                  "FacebookFetchAppLink", "FacebookActivateApp", "FacebookFetchAppLink"}));
    // The analytics SDKs start with Firebase's dependency check, once.
    EXPECT_EQ(Sdk::FirebaseSdk::Calls(), std::vector<std::string>{"CheckAndFixDependencies"});
    // The restart made a new script state and Play Games was not asked again, so the counter was
    // never set there and reads -1.
    EXPECT_EQ(ScriptNumber("GooglePlayGamesUtils.authCount"), -1);
}

TEST_F(Boot, GoogleSignInTakesTheClientIdOfTheSettings) {
    // The packaged settings (read at creation) and the installed ones, with the section.
    for (const char* root : {"VelmoSettings", "External/VelmoSettings"}) {
        // The first letter of the folder tells the two apart, as the asset paths written into the
        // settings differ from the folder names on disk.
        const std::string assets =
            root[0] == 'E' ? "Assets/External/VelmoSettings/" : "Assets/Resources/VelmoSettings/";
        std::ofstream(content() / root / "json_GoogleLoginSetting.json") << R"({"clientId":"web-client.example"})";
        std::ofstream out(content() / root / "VelmoSettings.json");
        // Names and paths are written in the same order, with the Google section last in both
        // arrays.
        out << R"({"SettingsName": ["json_VelmoCoreSetting", "json_ResourcesLoaderSetting", "json_GlobalGameSetting",)"
            << R"( "json_GoogleLoginSetting"], "SettingsPath": [)";
        for (const char* name : {"json_VelmoCoreSetting", "json_ResourcesLoaderSetting", "json_GlobalGameSetting"})
            out << "\"" << assets << name << "\", ";
        out << "\"" << assets << "json_GoogleLoginSetting\"]}";
    }
    Start();
    EXPECT_TRUE(Velmo::SDK::GoogleLogin::GoogleLoginManager::init);
    EXPECT_TRUE(Velmo::SDK::GoogleLogin::GoogleLoginManager::event);
    EXPECT_EQ(Sdk::SignInSdk::googleClientId, "web-client.example");
    // Google has to be configured ahead of the other sign-in SDKs, so its call is the first on
    // record.
    EXPECT_EQ(Sdk::SignInSdk::Calls().front(), "GoogleConfigure");
}

TEST_F(Boot, TheServerMayOverrideTheEventSdkSectionByItsClassName) {
    Start();
    auto* settings = Velmo::Setting::VelmoSetting::Instance();
    ASSERT_NE(settings, nullptr);
    // The override is passed with the section's class name, and the lookup by type below has to
    // find it.
    settings->SetWebSettings("json_EventSdkSetting", R"({"appsFlyerSetting": {"OneLinkId": "invite-1"}})",
                             Engine::TypeName<Velmo::SDK::EventSdkSetting>());
    const auto section = settings->GetObjectSettingWithDefaultName<Velmo::SDK::EventSdkSetting>();
    ASSERT_NE(section, nullptr);
    // The section's own name stays as it is; only the value sent by the server changes.
    EXPECT_EQ(section->GetName(), "EventSDK");
    EXPECT_EQ(section->appsFlyerSetting.OneLinkId, "invite-1");
}

TEST_F(Boot, ATrackingResultBeforeTheScriptsIsDeliveredOnceAfterThem) {
    GameLauncher* l = Start();
    l->InitAttListener();
    // No script state exists yet, so the result has to be held until the scripts can take it.
    Velmo::Core::NativeUtils::NativeUtilsListener::AttCallback()("3");
    Step();
    ASSERT_TRUE(RunUntil(InLuaState));
    for (int i = 0; i < 5; ++i)
        Step();
    Lua::LuaState* s = Voru::Game::LuaStateManager::Current()->LiveState();
    EXPECT_EQ(s->GetValue("ServerDataUtils.attResult").AsText(), "3");
}

TEST_F(Boot, ServerSelector) {
    // A choice stored by an earlier run, which the selector has to load into
    // GameLooper::serverType.
    Engine::PlayerPrefs::SetInt("api_server_type", 2);
    Engine::PlayerPrefs::SetString("keep", "yes");
    // The selector before the install has finished: its callbacks find the state left.
    GameLauncher* l = Start();
    auto& panel = UICheckHotfix::Instance();
    // The analytics-log toggle drives its switch once the selector is up.
    panel.OnAnalyticsLogToggle(true);
    EXPECT_FALSE(LogHelper::EnableAppsflyerLog);
    // Asked for before the first frame, while the install still has its work ahead.
    l->StateMachine->ChangeState(GameLauncher::STATE_SELECT_SERVER);
    for (int i = 0; i < 5; ++i)
        Step();
    panel.OnAnalyticsLogToggle(true);
    EXPECT_TRUE(LogHelper::EnableAppsflyerLog);
    panel.OnAnalyticsLogToggle(false);
    EXPECT_FALSE(LogHelper::EnableAppsflyerLog);
    EXPECT_EQ(panel.panelState, 0);
    EXPECT_EQ(GameLooper::serverType, 2);
    panel.OnClick("Btn_Dev");
    panel.addressInput = "10.0.0.1";
    // Above 65535, the highest port, so Confirm must be refused and the selector stays open.
    panel.portInput = "70000";
    panel.OnClick("Btn_Confirm");
    EXPECT_EQ(l->StateMachine->GetCurrentStateName(), GameLauncher::STATE_SELECT_SERVER);
    // With a valid port the same button stores the address, saves server type 3 and goes on to the
    // install state.
    panel.portInput = "9000";
    panel.OnClick("Btn_Confirm");
    EXPECT_EQ(NetClientManager::address, "10.0.0.1");
    EXPECT_EQ(NetClientManager::port, 9000);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("api_server_type"), 3);
    EXPECT_EQ(l->StateMachine->GetCurrentStateName(), GameLauncher::STATE_COPY);
    ASSERT_TRUE(RunUntil(InLuaState));

    // Running tasks of the shared runner and of the launcher end with the cache clean.
    int ticks = 0;
    // Adds one tick for each frame it is run in and never ends by itself. Its body reads the
    // capture through the lambda object, so count and ticks have to outlive every run of it.
    auto count = [&ticks]() -> Engine::Routine {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    };
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(nullptr, count());
    l->StartCoroutine(count());
    Step();
    panel.OnClick("Btn_ClearCache");
    Step();
    // Taken one frame after the click, which gives the clean-up time to finish; a routine still
    // alive would raise the number in the next frame.
    const int ticksAfterClean = ticks;
    Step();
    EXPECT_EQ(ticks, ticksAfterClean);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("keep"), "yes");
    // Cleaning writes 0 as the build id and does not delete it, while unrelated preferences such
    // as keep are left alone.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("build_guid"), "0");
    EXPECT_FALSE(std::filesystem::exists(installed() + "FileList.csv"));
}

struct ServerListCase {
    const char* name;
    const char* reply; // nullptr: the endpoint answers 500
    // Empty where the reply must leave the existing list untouched.
    std::vector<std::string> buttons;
    int failures; // replies that could not be read
};

class BootServerList : public Boot, public ::testing::WithParamInterface<ServerListCase> {};

TEST_P(BootServerList, ThePostedListBecomesButtons) {
    const ServerListCase& c = GetParam();
    // Written before the start so that the install copies it; it makes this test's own server the
    // host of the server list.
    std::ofstream(content() / "External" / "VelmoSettings" / "json_GlobalGameSetting.json")
        << R"({"GameServerTestSpeed":false,"ServerListHost":")" << server.BaseUrl() << R"("})";
    if (c.reply)
        server.SetResponse("getServerInfo", c.reply);
    else
        server.SetResponse("getServerInfo", "down", 500);
    GameLauncher* l = Start();
    ASSERT_TRUE(RunUntil(InLuaState));
    auto& panel = UICheckHotfix::Instance();
    // An entry made up beforehand, so an untouched list can be told from one that was emptied.
    panel.serverOtherObjectList = {{"kept", "1.2.3.4:1"}};
    l->StateMachine->ChangeState(GameLauncher::STATE_SELECT_SERVER);
    // The selector also fetches the test versions from the content server (this one).
    auto posted = [&] {
        const auto all = server.Requests();
        const auto it =
            std::find_if(all.rbegin(), all.rend(), [](const auto& r) { return r.path == "/getServerInfo"; });
        return it == all.rend() ? std::optional<TestSupport::TestHttpServer::Request>() : *it;
    };
    panel.OnClick("Btn_SelectOtherServer");
    // The server seeing the request is not enough: the transfer must have ended too, and the next
    // frame then hands the reply to the panel.
    ASSERT_TRUE(RunUntil([&] { return posted() && Engine::WebRequest::RunningCount() == 0; }));
    Step();
    const auto request = *posted();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/getServerInfo");
    EXPECT_EQ(request.body, R"({"test":10})");
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(panel.serverListFailures, c.failures);
    std::vector<std::string> labels;
    for (const auto& b : panel.serverOtherObjectList)
        labels.push_back(b.name);
    if (c.buttons.empty()) {
        // A failure or an empty map leaves the list as it was.
        EXPECT_EQ(labels, std::vector<std::string>{"kept"});
        return;
    }
    EXPECT_EQ(labels, c.buttons);
    EXPECT_TRUE(panel.selectServerOtherListVisible);
    // Selects the test server type, which is stored as 2 once a server has been chosen.
    panel.OnClick("Btn_Test");
    // A value without a port in range is refused; the list stays.
    panel.OnClickOtherServer("broken");
    EXPECT_TRUE(panel.selectServerOtherListVisible);
    panel.OnClickOtherServer("Sandbox 2");
    EXPECT_FALSE(panel.selectServerOtherListVisible);
    EXPECT_TRUE(panel.serverOtherObjectList.empty());
    EXPECT_FALSE(panel.selectorVisible);
    EXPECT_EQ(NetClientManager::address, "10.1.0.2");
    EXPECT_EQ(NetClientManager::port, 7002);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("api_server_type"), 2);
    EXPECT_EQ(l->StateMachine->GetCurrentStateName(), GameLauncher::STATE_COPY);
}

// Data may be an object or the same map as JSON text inside a string. A port of 70000 or no port
// at all still gives a button, which is refused on the click. An empty or missing map is not a
// failure; a number as address, a reply that is not JSON and a 500 each count as one.
INSTANTIATE_TEST_SUITE_P(
    Replies, BootServerList,
    ::testing::Values(ServerListCase{"Object",
                                     R"({"data":{"Sandbox 2":"10.1.0.2:7002","broken":"10.1.0.3:70000"}})",
                                     {"Sandbox 2", "broken"},
                                     0},
                      ServerListCase{"Text",
                                     R"({"data":"{\"Sandbox 2\":\"10.1.0.2:7002\",\"broken\":\"nohost\"}"})",
                                     {"Sandbox 2", "broken"},
                                     0},
                      ServerListCase{"Empty", R"({"data":{}})", {}, 0},
                      ServerListCase{"NoData", R"({"code":0})", {}, 0},
                      ServerListCase{"NotText", R"({"data":{"a":1}})", {}, 1},
                      ServerListCase{"NotJson", "<html>", {}, 1}, ServerListCase{"Refused", nullptr, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
