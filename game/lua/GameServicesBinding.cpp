/*
 * Publishes the game's service classes to one script state, mostly as thin forwards to static
 * native functions. The lambdas adapt what doesn't cross directly: enums become integers, script
 * functions become native callbacks, and coroutines are started on the shared CoroutineManager.
 * Calls that would tear down the runtime are queued as main-thread actions so that the calling
 * script can return first. Callbacks set from scripts are stored in static members, one receiver
 * each, so a later assignment replaces the earlier one.
 */
#include "game/lua/GameServicesBinding.h"

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "game/Common.h"
#include "game/MemorryControl.h"
#include "game/PromptManager.h"
#include "game/SceneLoadManager.h"
#include "game/UtilsVoruPart.h"
#include "game/VoruHotfixManager.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaValue.h"

namespace {

using Velmo::Core::Tools::UtilsVoruPart;
using Velmo::Resources::HotfixState;
using S = const std::string&;
using Fn = std::function<void()>;

// An empty function must stay empty. Wrapped in the lambda it would give a callback that looks
// set, so the getter would read true and the first state report would call an empty std::function,
// which throws.
std::function<void(HotfixState)> StateReceiver(std::function<void(int)> f) {
    if (!f)
        return nullptr;
    return [f](HotfixState s) { f(static_cast<int>(s)); };
}

// Keeps an empty function empty for the same reason as StateReceiver. The scene name is copied for
// the receiver, which takes it by value.
std::function<void(const std::string&)> SceneReceiver(std::function<void(std::string)> f) {
    if (!f)
        return nullptr;
    return [f](const std::string& name) { f(name); };
}

// Starts the routine and returns without waiting or giving back a handle, so a script learns of
// the end only through the callback it passed to the operation.
void Run(Engine::Routine routine) {
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(std::move(routine));
}

} // namespace

void GameServicesBinding::Bind(Lua::LuaState& state) {
    // Reading CommonCallback or SilenceCallback gives a boolean, not the function, so a script can
    // tell that a receiver is set but can't fetch it to chain or restore it. The four flags have
    // getters only; scripts change them indirectly, through the methods.
    Lua::LuaClass<VoruHotfixManager>(state, "VoruHotfixManager")
        .StaticProperty("Instance", [] { return VoruHotfixManager::Instance(); })
        .StaticProperty(
            "CommonCallback", [] { return VoruHotfixManager::CommonCallback != nullptr; },
            [](std::function<void(int)> f) { VoruHotfixManager::CommonCallback = StateReceiver(f); })
        .StaticProperty(
            "SilenceCallback", [] { return VoruHotfixManager::SilenceCallback != nullptr; },
            [](std::function<void(int)> f) { VoruHotfixManager::SilenceCallback = StateReceiver(f); })
        .Property("StartHotfix", &VoruHotfixManager::StartHotfix)
        .Property("IsSilence", &VoruHotfixManager::IsSilence)
        .Property("NeedHotfix", &VoruHotfixManager::NeedHotfix)
        .Property("HotfixComplete", &VoruHotfixManager::HotfixComplete)
        .Method("StartDownloadHotfix", &VoruHotfixManager::StartDownloadHotfix)
        .Method("GetHotfixProgress", &VoruHotfixManager::GetHotfixProgress)
        .Method("Clear", &VoruHotfixManager::Clear)
        .Method("LinkToStore", &VoruHotfixManager::LinkToStore);

    // The empty struct only gives LuaClass a type to register under. The numbers are written by
    // hand and must stay in step with the native enum, because StateReceiver passes the enum's
    // integer: a state that casts to 3 is read by scripts as DownOver.
    struct HotfixStateTable {};
    Lua::LuaClass<HotfixStateTable>(state, "Velmo.Resources.HotfixState")
        .Constant("None", 0)
        .Constant("ForceUpdate", 1)
        .Constant("NeedDown", 2)
        .Constant("DownOver", 3)
        .Constant("Error", 4);
    // These codes don't arrive through CommonCallback or SilenceCallback, which carry just the
    // state number. They need the same care as the state table when the native enum changes.
    struct HotfixErrorCodeTable {};
    Lua::LuaClass<HotfixErrorCodeTable>(state, "Velmo.Resources.HotfixErrorCode")
        .Constant("None", 0)
        .Constant("CopyFileFail", 1)
        .Constant("SaveFileFail", 2)
        .Constant("LoadVersionFail", 3)
        .Constant("LoadFileListFail", 4)
        .Constant("DownloadFail", 5);

    Lua::LuaClass<PromptManager>(state, "PromptManager")
        .StaticMethod("ShowMessageBox",
                      [](S title, S content, S btn, Fn cb, bool close) {
                          // Arguments are passed on in the same order, with no check or default
                          // added here.
                          PromptManager::ShowMessageBox(title, content, btn, cb, close);
                      })
        .StaticMethod("ShowCountDownMessageBox",
                      [](S title, S content, float timeLeft, S btn, Fn cb, Fn timeUp, bool close) {
                          // Two separate callbacks are passed: cb goes with the button text and
                          // timeUp with the countdown.
                          PromptManager::ShowCountDownMessageBox(title, content, timeLeft, btn, cb, timeUp, close);
                      })
        .StaticMethod("IsMessageBoxShown", &PromptManager::IsMessageBoxShown);

    // The two scene hooks follow the pattern of the hotfix callbacks: a function goes in, a
    // boolean comes out. The three plain fields are read through lambdas, so scripts get the value
    // at the time of the read and can't assign it.
    Lua::LuaClass<SceneLoadManager>(state, "SceneLoadManager")
        .StaticProperty(
            "OnLevelWasStarted", [] { return SceneLoadManager::OnLevelWasStarted != nullptr; },
            [](std::function<void(std::string)> f) { SceneLoadManager::OnLevelWasStarted = SceneReceiver(f); })
        .StaticProperty(
            "OnLevelWasLoaded", [] { return SceneLoadManager::OnLevelWasLoaded != nullptr; },
            [](std::function<void(std::string)> f) { SceneLoadManager::OnLevelWasLoaded = SceneReceiver(f); })
        .StaticProperty("nextSceneName", [] { return SceneLoadManager::nextSceneName; })
        .StaticProperty("nextTourID", [] { return SceneLoadManager::nextTourID; })
        .StaticProperty("lockForAsyncLoad", [] { return SceneLoadManager::lockForAsyncLoad; })
        .StaticMethod("LoadSceneAsync",
                      [](S name, int tour, bool clearAb) { SceneLoadManager::LoadSceneAsync(name, tour, clearAb); })
        .StaticMethod("Update", &SceneLoadManager::Update)
        .StaticMethod("GetCurrentSceneName", &SceneLoadManager::GetCurrentSceneName)
        .StaticMethod("GetLoadingProgress", &SceneLoadManager::GetLoadingProgress)
        .StaticMethod("BroadcastLuaToShowLogin", &SceneLoadManager::BroadcastLuaToShowLogin);

    Lua::LuaClass<MemorryControl>(state, "MemorryControl")
        .StaticMethod("clean", &MemorryControl::clean)
        .StaticMethod("Collect", &MemorryControl::Collect);

    Lua::LuaClass<Common>(state, "Common")
        .StaticMethod("CallLuaFunction",
                      [](const Lua::LuaFunction& f, const Lua::LuaTable& args) {
                          // An invalid function is skipped silently; the calling script gets no
                          // error.
                          if (!f.IsValid())
                              return;
                          // The call is built on a local handle, since f is a const reference. The
                          // steps must keep their order: begin, push the arguments, call, end.
                          Lua::LuaFunction call = f;
                          call.BeginPCall();
                          // Lua arrays start at 1, so {10, 20, 30} gives n = 3 and pushes 10, 20
                          // and 30 in that order. An invalid table gives n = 0 and a call without
                          // arguments. Avoid nil holes in the table, as Lua defines no single
                          // length for such an array.
                          for (int64_t i = 1, n = args.IsValid() ? args.Length() : 0; i <= n; ++i)
                              call.PushArg(args[i]);
                          // No results are read before the call is closed, so whatever the script
                          // function returns is dropped.
                          call.PCall();
                          call.EndPCall();
                      })
        .StaticMethod(
            "getGameObjectInParentByPath",
            [](S path, Engine::GameObject* parent) { return Common::getGameObjectInParentByPath(path, parent); })
        .StaticMethod(
            "getGameObjectInParentByName",
            [](S name, Engine::GameObject* parent) { return Common::getGameObjectInParentByName(name, parent); })
        .StaticMethod("ShowError", [](S error) { Common::ShowError(error); })
        .StaticMethod("ShowDownError", [](S error, Fn cb) { Common::ShowDownError(error, cb); })
        .StaticMethod("IsMessageBoxShown", &Common::IsMessageBoxShown)
        .StaticMethod("DownloadLocalData",
                      [](S path, std::function<void(std::string)> cb) {
                          // The callback is tested only when the text arrives, so the load is
                          // started even if the script gave none.
                          Common::DownloadLocalData(path, [cb](const std::string& text) {
                              if (cb)
                                  cb(text);
                          });
                      })
        .StaticMethod("ResetAudioSpeakerMode", &Common::ResetAudioSpeakerMode);

    // The asynchronous writes return routines and must go through Run; called alone, they would
    // only create a routine that nobody drives. SetCopyBuffer takes an optional so that nil
    // reaches the native side as a null pointer, distinct from an empty string; that pointer is
    // valid only during the call.
    Lua::LuaClass<UtilsVoruPart>(state, "Velmo.Core.Tools.UtilsVoruPart")
        .StaticMethod("WriteTextFile",
                      [](S name, S content, Fn cb) { UtilsVoruPart::WriteTextFile(name, content, cb); })
        .StaticMethod("WriteTextFileAsync",
                      [](S name, S content, Fn cb) { Run(UtilsVoruPart::WriteTextFileAsync(name, content, cb)); })
        .StaticMethod("WriteTextFileByFiles",
                      [](std::vector<std::string> names, std::vector<std::string> contents, Fn cb) {
                          // Both lists are this call's own copies of the script's tables, so they
                          // can be moved on.
                          Run(UtilsVoruPart::WriteTextFileByFiles(std::move(names), std::move(contents), cb));
                      })
        .StaticMethod("WriteFileWithTimeName",
                      [](S prefix, S content) { UtilsVoruPart::WriteFileWithTimeName(prefix, content); })
        .StaticMethod("WriteLuaProtoFile", [](S name, std::uint16_t id, S data,
                                              Fn cb) { UtilsVoruPart::WriteLuaProtoFile(name, id, data, cb); })
        .StaticMethod("ReadLuaProtoFile",
                      [](S name, std::function<void(std::string)> cb) {
                          // Reading has no use without a receiver, so the file isn't touched in
                          // that case.
                          if (!cb)
                              return;
                          UtilsVoruPart::ReadLuaProtoFile(name, [cb](const std::string& d) { cb(d); });
                      })
        .StaticMethod("GenerateStringMD5", [](S content) { return UtilsVoruPart::GenerateStringMD5(content); })
        .StaticMethod("GetFormatDateTimeNow", [](S f) { return UtilsVoruPart::GetFormatDateTimeNow(f); })
        .StaticMethod("GetFormatDateTimeUtcNow", [](S f) { return UtilsVoruPart::GetFormatDateTimeUtcNow(f); })
        .StaticMethod("GetColorFromHString", [](S text) { return UtilsVoruPart::GetColorFromHString(text); })
        .StaticMethod("GetCopyBuffer", &UtilsVoruPart::GetCopyBuffer)
        .StaticMethod("SetCopyBuffer",
                      [](std::optional<std::string> text) { UtilsVoruPart::SetCopyBuffer(text ? &*text : nullptr); })
        .StaticMethod("GetLocalCountryCode", &UtilsVoruPart::GetLocalCountryCode)
        .StaticMethod("GetTextureGraphicQuality",
                      [] { return static_cast<int>(UtilsVoruPart::GetTextureGraphicQuality()); })
        .StaticMethod("CheckOpenGLVersion", [](S v, float cv) { return UtilsVoruPart::CheckOpenGLVersion(v, cv); })
        .StaticMethod("ForceHotUpdate", &UtilsVoruPart::ForceHotUpdate)
        // Posted: run at once it would close the runtime under this very call.
        .StaticMethod("RetryOnHotupdate",
                      [] {
                          // The inner lambda captures nothing, so the queued action holds no
                          // script value when the runtime closes.
                          Velmo::Core::GameManager::Instance()->DoActionInMainThread(
                              [] { UtilsVoruPart::RetryOnHotupdate(); });
                      })
        .StaticMethod("ForceCleanCache", &UtilsVoruPart::ForceCleanCache)
        .StaticMethod("ForceReloadHotfix", &UtilsVoruPart::ForceReloadHotfix)
        .StaticMethod("CleanBeforeRestart",
                      [] {
                          // Queued like RetryOnHotupdate: the script goes on after this call and
                          // must not expect the clean-up to be done when it returns.
                          Velmo::Core::GameManager::Instance()->DoActionInMainThread(
                              [] { UtilsVoruPart::CleanBeforeRestart(); });
                      })
        .StaticMethod("DestroyAllSound", &UtilsVoruPart::DestroyAllSound);
}
