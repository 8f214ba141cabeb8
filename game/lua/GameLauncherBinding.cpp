/*
 * Registers the start-up classes with one script state and sorts the scripts' calls by when they
 * may run. Reads and light calls go straight to the launcher, while state changes and manager
 * registrations are queued as main-thread actions of GameManager. Tear-downs and restarts wait a
 * frame in a coroutine hosted by the launcher. The helpers look up the launcher or its machine
 * when their work runs, so a call that comes when either is gone does nothing or gives an empty
 * result.
 */
#include "game/lua/GameLauncherBinding.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/Lua/LuaStateManager.h"
#include "game/GameLauncher.h"
#include "game/GameLooper.h"
#include "game/GameStateLuaState.h"
#include "game/GlobalManagerUtils.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GUI.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"

namespace {

using S = const std::string&;

// The module's functions are looked up at each call; a module of a closed state does
// nothing.
std::optional<GameStateLuaState::ScriptModule> RequireModule(const std::string& name) {
    // The host, its live state and the module can each be absent. Any of these gives nullopt, and
    // the existence test comes first so that Require is not tried on an unknown name.
    Voru::Game::LuaStateManager* host = GlobalManagerUtils::LuaStateManager;
    Lua::LuaState* state = host ? host->LiveState() : nullptr;
    if (!state || !state->ModuleExists(name))
        return std::nullopt;
    std::shared_ptr<Lua::LuaTable> module = state->Require(name);
    if (!module)
        return std::nullopt;
    // Both closures share ownership of the module table, so the handle outlives this function;
    // whether its state is still open is tested at each call. The function name is kept as a bare
    // pointer, so pass only string literals, as below.
    auto call = [module](const char* function) {
        return [module, function] {
            if (module->IsValid())
                module->Call(function);
        };
    };
    return GameStateLuaState::ScriptModule{call("StateEnter"), call("StateUpdate")};
}

// The launcher's machine as scripts see it: a handle that finds the live machine at
// each call (the machine is replaced at every restart).
struct LauncherMachine {};

// Null covers two cases: no launcher, or a launcher whose machine is not set. Use the result at
// once and don't store it.
Velmo::Fsm::StateMachine<GameLauncher>* Machine() {
    GameLauncher* l = GameLauncher::Instance();
    return l ? l->StateMachine : nullptr;
}

// An empty string means there is no machine.
std::string CurrentStateName() {
    auto* m = Machine();
    return m ? m->GetCurrentStateName() : std::string();
}

// Returns before the change has happened, so a script that asks for the current state right after
// the call may still read the old one. The name is captured by value because the script's string
// may be gone when the action runs.
void ChangeState(const std::string& name, bool force = false) {
    // Posted: a state change from a script would end the state calling it.
    Velmo::Core::GameManager::Instance()->DoActionInMainThread([name, force] {
        // Looked up when the action runs, not when it is posted: after a restart in between, the
        // change goes to the new machine, and with no machine it is dropped.
        if (auto* m = Machine())
            m->ChangeState(name, force);
    });
}

// Not posted, unlike ChangeState: the request reaches the machine inside the script's call, and
// the machine does the delaying.
void ChangeStateDelay(const std::string& name, bool force = false) {
    if (auto* m = Machine())
        m->ChangeStateDelay(name, force);
}

// A manager field reads true when set, nil when not: scripts test it, native code owns it.
std::optional<bool> Present(const void* manager) {
    // False is never returned, so scripts should test for nil or truth and not compare with false.
    return manager ? std::optional<bool>(true) : std::nullopt;
}

// Registrations wait for the main-thread queue: a script runs inside the registry's
// manager updates.
void Post(void (*work)()) {
    // Takes a plain function pointer, so queued work carries no captured script data that could
    // outlive its state.
    Velmo::Core::GameManager::Instance()->DoActionInMainThread(work);
}

// Both parameters are taken by value because the coroutine resumes after its caller has returned,
// when a reference would dangle. The Ref is resolved only after the wait, so a launcher destroyed
// during that frame means the work is skipped.
Engine::Routine NextFrameOn(Engine::Ref<GameLauncher> launcher, std::function<void(GameLauncher&)> work) {
    co_await Engine::NextFrame{};
    if (GameLauncher* l = launcher.Get())
        work(*l);
}

// Tear-downs and restarts run on the next frame from the launcher's own task, outside
// every script call: they close the registry and the script runtime.
void NextFrame(std::function<void(GameLauncher&)> work) {
    // With no launcher there is nothing to host the task and the work is dropped. This holds for
    // RemoveAllManagers too, although its work ignores the launcher it is given.
    if (GameLauncher* l = GameLauncher::Instance())
        l->StartCoroutine(NextFrameOn(Engine::Ref<GameLauncher>(l), std::move(work)));
}

} // namespace

void GameLauncherBinding::Bind(Lua::LuaState& state) {
    // One static hook serves all states. Binding another state sets the same function again, and
    // that function finds its state through the script host, not through the state passed here.
    GameStateLuaState::RequireModule = &RequireModule;

    Lua::LuaClass<GameLooper>(state, "GameLooper")
        .StaticField("isTest", &GameLooper::isTest)
        .StaticField("isAddLog", &GameLooper::isAddLog)
        .StaticField("isHotUpdateTest", &GameLooper::isHotUpdateTest)
        .StaticField("serverType", &GameLooper::serverType)
        .StaticMethod("IsInDevelop", &GameLooper::IsInDevelop)
        .StaticMethod("GetCurrentServerType", &GameLooper::GetCurrentServerType);

    Lua::LuaClass<Engine::Rect>(state, "Engine.Rect")
        .Field("x", &Engine::Rect::x)
        .Field("y", &Engine::Rect::y)
        .Field("width", &Engine::Rect::width)
        .Field("height", &Engine::Rect::height);

    // The handle is empty and its methods ignore it, so a script may keep it across a restart and
    // still reach the current machine. The overloads without force pass false.
    Lua::LuaClass<LauncherMachine>(state, "Velmo.Fsm.StateMachine")
        .Method("ChangeState", [](LauncherMachine&, S name) { ChangeState(name); })
        .Method("ChangeState", [](LauncherMachine&, S name, bool force) { ChangeState(name, force); })
        .Method("ChangeStateDelay", [](LauncherMachine&, S name) { ChangeStateDelay(name); })
        .Method("ChangeStateDelay", [](LauncherMachine&, S name, bool force) { ChangeStateDelay(name, force); })
        .Method("GetCurrentStateName", [](LauncherMachine&) { return CurrentStateName(); });

    // The manager fields have getters only. As the Add calls are queued, a field can still read
    // nil right after its Add call returns; scripts should check it again later.
    Lua::LuaClass<GlobalManagerUtils>(state, "GlobalManagerUtils")
        .StaticProperty("FsmManager", [] { return Present(GlobalManagerUtils::FsmManager); })
        .StaticProperty("BqManager", [] { return Present(GlobalManagerUtils::BqManager); })
        .StaticProperty("FirebaseManager", [] { return Present(GlobalManagerUtils::FirebaseManager); })
        .StaticProperty("LuaStateManager", [] { return Present(GlobalManagerUtils::LuaStateManager); })
        .StaticMethod("Init", [] { Post(&GlobalManagerUtils::Init); })
        .StaticMethod("AddFsmManager", [] { Post(&GlobalManagerUtils::AddFsmManager); })
        .StaticMethod("AddBigQueryLoggerManager", [] { Post(&GlobalManagerUtils::AddBigQueryLoggerManager); })
        .StaticMethod("AddFirebaseManager", [] { Post(&GlobalManagerUtils::AddFirebaseManager); })
        .StaticMethod("AddLuaStateManager", [] { Post(&GlobalManagerUtils::AddLuaStateManager); })
        .StaticMethod("RemoveAllManagers",
                      [] { NextFrame([](GameLauncher&) { GlobalManagerUtils::RemoveAllManagers(); }); });

    // The two ATT "finished" names lead to the same native method. ClearBeforeRestart returns a
    // routine, so its deferred work starts that as a second coroutine on the launcher, where a
    // plain call would not drive it to the end.
    Lua::LuaClass<GameLauncher>(state, "GameLauncher")
        .Base<Engine::Component>()
        .StaticProperty("Instance", [] { return GameLauncher::Instance(); })
        .Property("StateMachine",
                  [](GameLauncher& l) {
                      // Each read makes a new handle, so two reads need not compare equal; only
                      // nil or not nil carries meaning.
                      return l.StateMachine ? std::optional<LauncherMachine>(LauncherMachine{}) : std::nullopt;
                  })
        .Property("OriginalResolution",
                  [](GameLauncher& l) {
                      return Engine::float2{l.OriginalResolution[0], l.OriginalResolution[1]};
                  })
        .Property("OriginalSafeArea", [](GameLauncher& l) { return l.OriginalSafeArea; })
        .Method("GetIsRestart", [](GameLauncher& l) { return l.GetIsRestart(); })
        .Method("GameStartUp", [](GameLauncher&) { NextFrame([](GameLauncher& l) { l.GameStartUp(); }); })
        .Method("ClearAndRestart", [](GameLauncher&) { NextFrame([](GameLauncher& l) { l.ClearAndRestart(); }); })
        .Method("ReloadHotfixAndRestart",
                [](GameLauncher&) { NextFrame([](GameLauncher& l) { l.ReloadHotfixAndRestart(); }); })
        .Method("ClearBeforeRestart",
                [](GameLauncher&) { NextFrame([](GameLauncher& l) { l.StartCoroutine(l.ClearBeforeRestart()); }); })
        .Method("InitEventSDK", [](GameLauncher& l) { l.InitEventSDK(); })
        .Method("InitAppleAuth", [](GameLauncher& l, S login, S callback) { l.InitAppleAuth(login, callback); })
        .Method("InitAttListener", [](GameLauncher& l) { l.InitAttListener(); })
        .Method("OnRequestATTPermissionFinished",
                [](GameLauncher& l, S result) { l.OnRequestATTPermissionFinished(result); })
        .Method("WaitForRequestAttPermissionFinished",
                [](GameLauncher& l, S result) { l.OnRequestATTPermissionFinished(result); })
        // The statics scripts called before the instance was exposed.
        .StaticMethod("GetIsRestart",
                      [] { return GameLauncher::Instance() && GameLauncher::Instance()->GetIsRestart(); })
        .StaticMethod("GetCurrentStateName", [] { return CurrentStateName(); })
        .StaticMethod("ChangeState", [](S name) { ChangeState(name); })
        .StaticMethod("ChangeStateDelay", [](S name) { ChangeStateDelay(name); })
        .StaticMethod("InitAttListener",
                      [] {
                          // Scripts may call the static form before a launcher exists; it then
                          // does nothing, just as the static GetIsRestart gives false.
                          if (GameLauncher* l = GameLauncher::Instance())
                              l->InitAttListener();
                      })
        .StaticMethod("OnRequestATTPermissionFinished", [](S result) {
            if (GameLauncher* l = GameLauncher::Instance())
                l->OnRequestATTPermissionFinished(result);
        });
}
