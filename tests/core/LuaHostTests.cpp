/*
 * Drives the Lua host end to end: each LuaHost test writes scripts into a temporary content
 * folder, adds LuaStateManager to the registry and runs frames until the runtime is up. Start-up
 * is asynchronous, so the order matters: scripts, binders and LoadFinishedAction go in before the
 * host is added, and lookups give null until a frame has run. Scripts report back through globals
 * such as `trace` and `frames`, which the tests read from the Lua state, while a log capture holds
 * what reached the engine log. The later tests cover component scripts, object injection, teardown
 * and the bindings scripts use. Module name mapping is tested without a host.
 */
#include <fstream>
#include <string>
#include <typeinfo>

#include "core/GameLogicLooper.h"
#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaBehaviour.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaInjector.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/core/GameManagerTestSupport.h"

using Voru::Game::LuaStateManager;

// Driven by the module "LCameraController".
class CameraController : public LuaBehaviour {};

namespace {

class LuaHost : public CoreTest::Registry {
protected:
    // The base SetUp runs first because the paths below are built from its temporary folder. The
    // list mixes a comment, one module and a blank line, so a normal start also proves that the
    // first and last are skipped and just Main is loaded. Main creates `trace` as an empty string;
    // modules that append to it depend on that having happened.
    void SetUp() override {
        CoreTest::Registry::SetUp();
        LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
        scripts = temp.path() / "content" / "Lua";
        std::filesystem::create_directories(scripts);
        Write("LuaInitFiles.txt", "-- start-up\nMain\n\n");
        Write("Main.lua", R"(
            trace = ""
            frames = 0
            function Update(dt, unscaled) frames = frames + 1 lastDt = dt end
            function OnApplicationFocus(hasFocus) trace = trace .. "focus(" .. tostring(hasFocus) .. ");" end
        )");
    }
    // The load action and the binders are static and outlive the fixture. Left in place, they
    // would run at the next test's start, and an action that captured a local of this test by
    // reference would then touch a dead variable.
    void TearDown() override {
        CustomLuaClient::LoadFinishedAction = nullptr;
        LuaBinderCustom::ClearBinders();
        CoreTest::Registry::TearDown();
    }
    // Parent folders are created first, so a name may contain a subfolder. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk before a host can read
    // it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((scripts / name).parent_path());
        std::ofstream(scripts / name) << text;
    }
    // One frame is enough for a good script set to load. Success is not checked here, because the
    // bad-start tests need the host back after a failed load; other callers test HasInit
    // themselves.
    LuaStateManager* StartHost() {
        auto* host = gm->AddManager<LuaStateManager>();
        Frames(1);
        return host;
    }
    // Gives "?" when `trace` is missing or is not text, so a mismatch shows up in the comparison.
    // The host must already have a Lua state, since the pointer is followed unchecked.
    std::string Trace(LuaStateManager* host) { return host->LuaState->GetValue("trace").AsText().value_or("?"); }

    std::filesystem::path scripts;
    Engine::Debug::Capture capture;
};

} // namespace

TEST_F(LuaHost, ShippedStartUpScriptsLoad) {
    // Switches from the temporary scripts to the shipped content. This must come before StartHost,
    // which loads from the path in force at that time.
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit) << host->LuaClient()->LoadError();
    auto f = host->GetGameLuaFunction("LuaExceptionUtils.OnCatchException");
    ASSERT_TRUE(f);
    // Calling the handler directly checks its log format without raising a real script error.
    f->Call(std::string("a test error"));
    EXPECT_TRUE(capture.Contains("[LuaException] a test error"));
    EXPECT_TRUE(host->GetGameLuaFunction("LuaExceptionUtils.OnLowMemory"));
    EXPECT_TRUE(host->GetGameLuaFunction("OnApplicationFocus"));
    EXPECT_TRUE(host->GetGameLuaFunction("Update"));
}

TEST_F(LuaHost, RuntimeErrorsReachTheShippedExceptionHandler) {
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    // As the start-up installs it: errors the runtime reports go to the script handler.
    Lua::LuaState::SetExceptionCallback([host](const std::string& error) {
        // The handler is looked up anew for each error, so nothing is called when the lookup gives
        // null.
        if (auto f = host->GetGameLuaFunction("LuaExceptionUtils.OnCatchException"))
            f->Call(error);
    });
    // Redefining the global Update makes the next frame fail inside the runtime's own per-frame
    // call, not in a call made by the test.
    host->LuaState->DoString("function Update() error('frame script broke') end");
    Frames(1);
    EXPECT_TRUE(capture.Contains("[LuaException] "));
    EXPECT_TRUE(capture.Contains("frame script broke"));
    // The callback is static and holds this test's host pointer, so it is removed before the
    // fixture takes the host down.
    Lua::LuaState::ClearExceptionCallback();
}

TEST_F(LuaHost, RuntimeComesUpAfterTheStartUpScriptsAndHandsOnThroughTheQueue) {
    int handedOn = 0;
    CustomLuaClient::LoadFinishedAction = [&] { ++handedOn; };
    // Adds the host without running a frame, unlike StartHost, so the state between creation and
    // loaded scripts can be examined. The client object already exists at this point.
    auto* host = gm->AddManager<LuaStateManager>();
    Engine::GameObject* client = Engine::GameObject::Find("LuaClient");
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->IsPersistent());
    // Before the scripts have loaded every lookup is null, without an error.
    EXPECT_FALSE(host->HasInit);
    EXPECT_EQ(host->LuaState, nullptr);
    EXPECT_FALSE(host->GetGameLuaFunction("Update"));
    EXPECT_FALSE(host->GetGameLuaTable("_G"));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);

    Frames(1);
    ASSERT_TRUE(host->HasInit);
    ASSERT_NE(host->LuaState, nullptr);
    ASSERT_TRUE(host->LuaLooper());
    EXPECT_TRUE(host->LuaLooper()->EnableInterUpdate);
    EXPECT_EQ(handedOn, 1); // through the main-thread queue, drained by the registry in the same frame
    // A second frame shows that the finished action was consumed and does not run once per frame.
    Frames(1);
    EXPECT_EQ(handedOn, 1);

    // A second Init creates no second client.
    int roots = Engine::SceneManager::PersistentRootCount();
    // Both the number of persistent roots and the client pointer must stay the same, which rules
    // out a second client as well as a replaced one.
    host->Init();
    EXPECT_EQ(Engine::SceneManager::PersistentRootCount(), roots);
    EXPECT_EQ(host->ClientObject(), client);
}

// Here no frame has run, so HasInit is still false when Init is called again. A guard based on
// HasInit alone would let a second client through.
TEST_F(LuaHost, SecondInitWhileLoadingCreatesNoSecondClient) {
    auto* host = gm->AddManager<LuaStateManager>();
    int roots = Engine::SceneManager::PersistentRootCount();
    host->Init();
    EXPECT_EQ(Engine::SceneManager::PersistentRootCount(), roots);
}

TEST_F(LuaHost, PerFrameScriptUpdateRunsOnceTheRuntimeIsUp) {
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    // The count is read, not assumed to be zero, because the start-up frame may already have
    // called Update.
    long before = *host->LuaState->GetValue("frames").AsInteger();
    // A step of 0.25 is exact in binary, so it survives the change from float to a Lua number and
    // can be compared for equality.
    Frames(3, 0.25f);
    EXPECT_EQ(host->LuaState->GetValue("frames").AsInteger(), before + 3);
    EXPECT_EQ(host->LuaState->GetValue("lastDt").AsNumber(), 0.25);
}

// The exact string checks order and count together: Pause must give one focus(false), then Resume
// one focus(true), with nothing extra from start-up.
TEST_F(LuaHost, PauseAndResumeReachTheScriptsAsFocus) {
    auto* host = StartHost();
    gm->Pause();
    gm->Resume();
    EXPECT_EQ(Trace(host), "focus(false);focus(true);");
}

// One way for start-up to fail. The fixture first writes a good script set, and the test then
// changes it according to these fields.
struct BadStart {
    const char* name;
    // Null removes the list file altogether; otherwise this text replaces it.
    const char* list;
    // Null adds no script. When it is set, `text` must be set too, because it is written as the
    // content.
    const char* file;
    const char* text;
    // A fragment expected both in the client's LoadError and in the log.
    const char* error;
};

// Adds a parameter to the LuaHost fixture, so each case gets its own temporary folder and
// registry.
class LuaHostBadStart : public LuaHost, public ::testing::WithParamInterface<BadStart> {};

TEST_P(LuaHostBadStart, NeverFinishesAndNamesTheFile) {
    const BadStart& c = GetParam();
    if (c.list)
        Write("LuaInitFiles.txt", c.list);
    else
        std::filesystem::remove(scripts / "LuaInitFiles.txt");
    if (c.file)
        Write(c.file, c.text);
    auto* host = StartHost();
    // Extra frames after the failed one show that the host does not come up late.
    Frames(3);
    EXPECT_FALSE(host->HasInit);
    EXPECT_FALSE(host->GetGameLuaFunction("Update"));
    // The client stays after a failed load and keeps the error text, which is what makes the cause
    // readable here.
    ASSERT_TRUE(host->LuaClient());
    EXPECT_NE(host->LuaClient()->LoadError().find(c.error), std::string::npos) << host->LuaClient()->LoadError();
    EXPECT_TRUE(capture.Contains(c.error));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and use
// letters, digits or underscores. In "Missing", for example, Main loads and Gone has no file, so
// the error has to name Gone and not Main.
INSTANTIATE_TEST_SUITE_P(
    StartUp, LuaHostBadStart,
    ::testing::Values(BadStart{"NoList", nullptr, nullptr, nullptr, "LuaInitFiles.txt' not found"},
                      BadStart{"Missing", "Main\nGone\n", nullptr, nullptr, "'Gone' failed to load"},
                      BadStart{"Syntax", "Main\nBroken\n", "Broken.lua", "function (", "'Broken' failed to load"},
                      BadStart{"Throws", "Boom\n", "Boom.lua", "error('boom at start')", "boom at start"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected trace follows the component's life: requiring the module gives "load;", Awake
// receives the game object, two frames give two Update entries, and the frame after Destroy gives
// OnDestroy without a third Update.
TEST_F(LuaHost, BehaviourRequiresItsModuleThenCallsItsEntries) {
    Write("LCameraController.lua", R"(
        trace = trace .. "load;"
        local M = {}
        function M.Awake(go) trace = trace .. "Awake(" .. go.name .. ");" end
        function M.Update() trace = trace .. "Update;" end
        function M.OnDestroy() trace = trace .. "OnDestroy;" end
        return M
    )");
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<CameraController>();
    EXPECT_EQ(camera->ModuleName(), "LCameraController");
    EXPECT_TRUE(camera->luaTable.IsValid());
    Frames(2);
    Engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(Trace(host), "load;Awake(Camera);Update;Update;OnDestroy;");
}

// A component added before any host exists is not bound later. Had it been, `trace` would start
// with "load;" and gain "U;" in the frames that follow.
TEST_F(LuaHost, BehaviourCreatedBeforeTheHostStaysInert) {
    Write("LCameraController.lua", "trace = trace .. 'load;' return { Update = function() trace = trace .. 'U;' end }");
    auto* early = Engine::GameObject::Create("Early")->AddComponent<CameraController>();
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    Frames(2);
    EXPECT_FALSE(early->luaTable.IsValid());
    EXPECT_EQ(Trace(host), "");
}

// No module file is written for CameraController here. That leaves the component without a table
// and must not be logged as an error.
TEST_F(LuaHost, BehaviourWithoutModuleIsInert) {
    auto* host = StartHost();
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<CameraController>();
    Frames(1);
    EXPECT_FALSE(camera->luaTable.IsValid());
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
    (void)host;
}

TEST_F(LuaHost, InjectorSetsIndexedAndLiteralKeys) {
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    Engine::GameObject* ball = Engine::GameObject::Create("Ball3");
    Engine::GameObject* cue = Engine::GameObject::Create("Cue");
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    auto* injector = Engine::GameObject::Create("Injector")->AddComponent<LuaInjector>();
    // In a key, '#' separates a table field from an index, so "balls#3" writes target.balls[3]. A
    // dot has no special meaning, so "a.b" is a single field. "cue" appears twice to show which
    // entry wins.
    injector->injections = {
        {"balls#3", ball, "", false}, {"a.b", cue, "", false}, {"cue", cue, "", false}, {"cue", other, "", false}};
    host->LuaState->DoString("target = { balls = {} } injector = nil");
    auto target = host->GetGameLuaTable("target");
    ASSERT_TRUE(target);
    injector->Inject(*target);
    host->LuaState->DoString(R"(
        assert(target.balls[3].name == "Ball3", "element 3 of the nested table")
        assert(target["a.b"].name == "Cue", "a key with '.' is one field name")
        assert(target.a == nil)
        assert(target.cue.name == "Other", "later entries win")
    )");
    // Lookup by key follows the same rule as injection: the later "cue" entry is returned. An
    // unknown key gives null.
    EXPECT_EQ(injector->GetObject("cue"), other);
    EXPECT_EQ(injector->GetObject("none"), nullptr);
    EXPECT_EQ(injector->GetTObject<Engine::GameObject>("cue"), other);
    // Asking for the wrong type throws instead of returning null, so a caller can tell a wrong
    // type from a missing key.
    EXPECT_THROW(injector->GetTObject<Engine::Component>("cue"), std::bad_cast);

    // Exposed to the scripts as well.
    host->LuaState->SetGlobal("injector", injector);
    host->LuaState->DoString(R"(
        local t = { balls = {} }
        injector:Inject(t)
        assert(t.balls[3].name == "Ball3")
        assert(injector:GetObject("a.b").name == "Cue")
    )");

    // A missing nested table or a bad index is an error that names the key.
    injector->injections = {{"missing#1", ball, "", false}};
    // The target has no `missing` table, and Inject reports that instead of creating one.
    EXPECT_THROW(injector->Inject(*target), Lua::LuaException);
    // The nested table exists this time, but "x" is not a number, so the failure comes from
    // parsing the index and has a different exception type.
    injector->injections = {{"balls#x", ball, "", false}};
    EXPECT_THROW(injector->Inject(*target), std::invalid_argument);
    host->LuaState->SetGlobal("injector", nullptr);
}

TEST_F(LuaHost, AnInjectorDestroyedByTheTargetsMetamethodFinishesTheCallOnItsEntries) {
    // Without a copy of the entries the loop reads the freed injector.
    auto* host = StartHost();
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    auto* injector = Engine::GameObject::Create("Injector")->AddComponent<LuaInjector>();
    injector->injections = {{"a", ball, "", false}, {"b", ball, "", false}, {"c", ball, "", false}};
    host->LuaState->SetGlobal("injector", injector);
    // Storing "a" in the empty table triggers __newindex, which destroys the injector while Inject
    // is still looping. The global is then cleared, so "b" and "c" do not destroy it again. rawset
    // stores the value without triggering the metamethod a second time.
    host->LuaState->DoString(R"(
        target = setmetatable({}, { __newindex = function(t, k, v)
            if injector then Engine.Object.DestroyImmediate(injector) injector = nil end
            rawset(t, k, v)
        end })
    )");
    auto target = host->GetGameLuaTable("target");
    ASSERT_TRUE(target);
    injector->Inject(*target);
    host->LuaState->DoString("assert(target.a and target.b and target.c and target.c.name == 'Ball') target = nil");
}

// The script still holds a value for the destroyed object. Reading a field through it raises an
// error mentioning "destroyed", while converting it in C++ gives a null pointer.
TEST_F(LuaHost, InjectedObjectDestroyedLaterReadsAsNil) {
    auto* host = StartHost();
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    host->LuaState->SetGlobal("ball", ball);
    Engine::Object::DestroyImmediate(ball);
    host->LuaState->DoString(R"(
        ok, err = pcall(function() return ball.name end)
        assert(not ok and err:find("destroyed"), err)
    )");
    lua_getglobal(host->LuaState->L(), "ball");
    EXPECT_EQ(Lua::To<Engine::GameObject*>(host->LuaState->L(), -1), nullptr);
    // Removes the value pushed by lua_getglobal, leaving the Lua stack as it was.
    lua_pop(host->LuaState->L(), 1);
}

TEST_F(LuaHost, DestroyLuaStateClosesAtOnceAndAFreshHostStartsAgain) {
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    // Taken before the shutdown on purpose: the handle has to notice that its state has gone.
    auto update = host->GetGameLuaFunction("Update");
    ASSERT_TRUE(update && update->IsValid());
    host->DestroyLuaState();
    EXPECT_FALSE(update->IsValid()); // closed at once
    update->Call(0.0f, 0.0f);        // a handle outliving its state does nothing
    // The manager leaves the registry within the same call, so `host` is not used again after
    // DestroyLuaState.
    EXPECT_EQ(gm->GetManager<LuaStateManager>(), nullptr);
    EXPECT_EQ(Lua::LuaClient::GetMainState(), nullptr);
    // The client's game object goes later than the state: it takes a frame before Find no longer
    // sees it.
    Frames(1);
    EXPECT_FALSE(Engine::GameObject::Find("LuaClient"));

    // With the old manager gone, adding one again must build a new client and run the scripts from
    // the start.
    auto* again = StartHost();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->HasInit);
    EXPECT_TRUE(again->GetGameLuaFunction("Update"));
}

TEST_F(LuaHost, TableValuesByField) {
    auto* host = StartHost();
    // Division in Lua gives a floating-point 5, so this also checks that AsInteger accepts a float
    // with a whole value.
    host->LuaState->DoString("cfg = { level = 10 / 2, name = 'pro' }");
    auto cfg = host->GetGameLuaTable("cfg");
    EXPECT_EQ(LuaStateManager::GetGameLuaTableValue(cfg.get(), "level").AsInteger(), 5);
    EXPECT_EQ(LuaStateManager::GetGameLuaTableValue(cfg.get(), "name").AsText(), "pro");
    // An empty field name and a null table both read as nil, so callers need no check of their own
    // before asking.
    EXPECT_TRUE(LuaStateManager::GetGameLuaTableValue(cfg.get(), "").IsNil());
    EXPECT_TRUE(LuaStateManager::GetGameLuaTableValue(nullptr, "level").IsNil());
}

TEST_F(LuaHost, GameBindersAddedByHigherLayersRunAtStart) {
    // Must be registered before the host starts, as binders run during start-up. The value is read
    // back under the same dotted name.
    LuaBinderCustom::AddBinder([](Lua::LuaState& s) { s.SetGlobal("Bound.ByLayer", 7); });
    auto* host = StartHost();
    EXPECT_EQ(host->LuaState->GetValue("Bound.ByLayer").AsInteger(), 7);
}

struct LoaderCase {
    const char* name;
    const char* relative; // null: refused
};

// Dots become folder separators, so "UI.Lobby.LLobby" maps to UI/Lobby/LLobby.lua. Names with a
// slash, a backslash or an empty part between dots are refused, which keeps "../secret" from
// climbing out of the folder. The test creates no files, so a returned path does not mean that the
// script exists.
TEST(LuaResLoaderUtilsTest, ModuleNamesMapIntoTheScriptFolderOnly) {
    LuaResLoaderUtils loader("/content/Lua");
    const LoaderCase cases[] = {
        {"Main", "Main.lua"},
        {"UI.Lobby.LLobby", "UI/Lobby/LLobby.lua"},
        {"a-b_c.d1", "a-b_c/d1.lua"},
        {"../secret", nullptr},
        {"a..b", nullptr},
        {"/etc/passwd", nullptr},
        {"a/b", nullptr},
        {"", nullptr},
        {".hidden", nullptr},
        {"trailing.", nullptr},
        {"a\\b", nullptr},
    };
    for (const auto& c : cases) {
        auto p = loader.PathOf(c.name);
        if (!c.relative) {
            EXPECT_FALSE(p) << c.name;
            // ReadFile must refuse the same names, not just PathOf.
            EXPECT_FALSE(loader.ReadFile(c.name)) << c.name;
        } else {
            ASSERT_TRUE(p) << c.name;
            // generic_string uses forward slashes on every platform, so one expected text serves
            // them all.
            EXPECT_EQ(p->generic_string(), std::string("/content/Lua/") + c.relative);
        }
    }
}

TEST_F(LuaHost, BehaviourStaysInertOnceTheClientWasDestroyedBehindTheHostsBack) {
    Write("LCameraController.lua", "return { Awake = function() trace = 'awake' end }");
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    // Destroys the client object directly, bypassing DestroyLuaState, so the host itself remains
    // and has to find out that its state is gone.
    Engine::Object::Destroy(host->ClientObject());
    Frames(1); // the client and its state are freed
    EXPECT_EQ(host->LiveState(), nullptr);
    EXPECT_FALSE(host->GetGameLuaFunction("Update"));
    // The module file exists, so the missing table comes from the dead state and not from a failed
    // module lookup.
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<CameraController>();
    EXPECT_FALSE(camera->luaTable.IsValid());
}

TEST_F(LuaHost, ScriptsReachTheLooperTimerLogAndPreferences) {
    auto* host = StartHost();
    ASSERT_TRUE(host->HasInit);
    host->LuaState->SetGlobal("looper", static_cast<Velmo::Core::GameLogicLooper*>(looper));
    const std::uint32_t before = looper->FrameCount;
    // ForceUpdate runs three times. The first two call both queued functions, the second while the
    // looper is disabled; before the third, both tokens are removed. So `pre` and `after` end at
    // 2, while FrameCount rises by 3. Removing a token twice reports false.
    host->LuaState->DoString(R"(
        local L = looper
        assert(L.DeltaTime > 0.0199 and L.DeltaTime < 0.0201)
        L.SpeedMode = true
        L.SpeedMode = false
        L.EnableSplitFrame = false
        pre, after = 0, 0
        preToken = L:AddPreUpdateQueue(function() pre = pre + 1 end)
        afterToken = L:AddAfterUpdateQueue(function() after = after + 1 end)
        L:ForceUpdate()
        forced = L.FrameCount
        L.Enable = false
        L:ForceUpdate()
        assert(L:RemovePreUpdateQueue(preToken))
        assert(L:RemoveAfterUpdateQueue(afterToken))
        assert(not L:RemovePreUpdateQueue(preToken))
        L:ForceUpdate()
        L.Enable = true
    )");
    EXPECT_EQ(host->LuaState->GetValue("forced").AsInteger(), before + 1);
    EXPECT_EQ(host->LuaState->GetValue("pre").AsInteger(), 2); // the disabled looper forced too
    EXPECT_EQ(host->LuaState->GetValue("after").AsInteger(), 2);
    EXPECT_EQ(looper->FrameCount, before + 3);

    // Fixes the clock so that log prefixes can be compared exactly. The parts are printed without
    // padding: 9, 5, 3 and 7 give "[9:5:3.7]".
    Engine::DateTime::SetLocalOverride([] {
        Engine::DateTime d;
        d.hour = 9;
        d.minute = 5;
        d.second = 3;
        d.millisecond = 7;
        return d;
    });
    // Drops start-up messages, so the entries checked below come from the following script alone.
    capture.Clear();
    // User-specific values are stored under the user id joined to the key: with id "U", "Coins" is
    // kept as "UCoins". Absent keys give 0 or an empty string unless a default is passed. The key
    // constants are compared with literal text because values already saved are found by that
    // text.
    host->LuaState->DoString(R"(
        DebugHelper.Log("ready")
        DebugHelper.LogWarning(42)
        DebugHelper.LogError(nil)
        DebugHelper.Log(true)
        local P = Velmo.Core.Tools.PlayerPrefsManager
        local K = Velmo.Core.Tools.PlayerPrefHelper
        P.SetString(K.UserID, "U")
        P.SetUserInt("Coins", 7)
        assert(P.GetInt("UCoins") == 7 and P.GetUserInt("Coins", 0) == 7)
        assert(P.GetInt("none") == 0 and P.GetInt("none", 3) == 3)
        assert(P.GetString("none") == "" and P.GetString("none", "d") == "d")
        P.SetFloat(K.BGMVolume, 0.5)
        assert(P.GetFloat("BGM_VOLUME") == 0.5 and P.HasKey("BGM_VOLUME"))
        P.Clear("BGM_VOLUME")
        assert(not P.HasKey("BGM_VOLUME"))
        assert(K.VibrationSwitch == "VIBRATION_SWITCH" and K.DevideCode == "DEVICE_CODE")
        local t = Velmo.Timer.New(0.25)
        timerStart = t.Time
        t:Stop()
        stopped = t.Stopped
    )");
    // Reset before the first assertion that can leave the test early, since the override is static
    // and would otherwise carry over into later tests.
    Engine::DateTime::SetLocalOverride(nullptr);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].message, "[9:5:3.7] ready");
    EXPECT_EQ(entries[1].message, "[9:5:3.7] 42");
    EXPECT_EQ(entries[1].type, Engine::LogType::Warning);
    // Logging nil produces an empty message after the prefix, not an error.
    EXPECT_EQ(entries[2].message, "[9:5:3.7] ");
    EXPECT_EQ(entries[2].type, Engine::LogType::Error);
    EXPECT_EQ(entries[3].message, "[9:5:3.7] true");
    EXPECT_NEAR(*host->LuaState->GetValue("timerStart").AsNumber(), 0.25, 1e-6);
    const Lua::LuaValue stopped = host->LuaState->GetValue("stopped");
    // GetIf gives null for a value that is not a boolean, so a missing `stopped` fails here and is
    // not mistaken for false.
    ASSERT_TRUE(stopped.GetIf<bool>());
    EXPECT_TRUE(*stopped.GetIf<bool>());
}
