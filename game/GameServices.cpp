/*
 * Implements the services the rest of the game calls for prompts, updates, scene switches and
 * memory. Prompts are the base: the update front and Common's error helpers show their messages
 * through PromptManager, which allows one open box at a time. The update front listens to
 * HotFixManager and turns its states into calls to one of two static callbacks, silent or visible.
 * Scene switches run over static flags, from tearing down the UI to a loading coroutine, with a
 * single slot for a request that comes in meanwhile.
 */
#include "core/CoroutineManager.h"
#include "core/Lua/LuaGarbage.h"
#include "core/Tools/Utils.h"
#include "core/native/NativeUtils.h"
#include "core/texts/ResLanguageManager.h"
#include "game/Common.h"
#include "game/MemorryControl.h"
#include "game/PromptManager.h"
#include "game/SceneLoadManager.h"
#include "game/VoruHotfixManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "platform/native/Device.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "services/LogHelper.h"
#include "ui/UIManager.h"
#include "ui/UIMessageBox.h"
#include "update/HotFixManager.h"
#include "update/UICheckHotfix.h"

using Velmo::Resources::HotfixErrorCode;
using Velmo::Resources::HotFixManager;
using Velmo::Resources::HotfixState;

namespace {
std::string Text(const char* key) {
    return ResLanguageManager::Instance()->GetStringByKey(key);
}

// Returns the live box or builds one. Without the canvas it logs a warning and creates the box
// with no parent. The result can still be null, so callers must test it.
UIMessageBox* Box() {
    if (UIMessageBox* box = UIMessageBox::Instance())
        return box;
    UIMessageBox::RegisterPrefab();
    Engine::GameObject* canvas = Engine::GameObject::Find(PromptManager::CANVAS_NAME);
    if (!canvas)
        Engine::Debug::LogWarning(std::string("No ") + PromptManager::CANVAS_NAME + " for the message box");
    Engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
    // The built-in template when start-up made its types known, else the prefab built in code.
    Engine::GameObject* go = nullptr;
    // If the type is unregistered, the asset missing or the instantiation fails, go stays null and
    // the prefab below is used.
    if (Engine::Templates::IsRegistered("UIMessageBox"))
        if (auto* t = Engine::Resources::Load<Engine::TemplateAsset>(UIMessageBox::PREFAB_PATH))
            go = t->Instantiate(parent);
    if (!go)
        go = Engine::Prefabs::Instantiate(UIMessageBox::PREFAB_PATH, parent);
    return go ? go->GetComponent<UIMessageBox>() : nullptr;
}
} // namespace

// Prompts --------------------------------------------------------------------------

void PromptManager::ShowMessageBox(const std::string& title, const std::string& content, const std::string& btnText,
                                   std::function<void()> callBack, bool needClose) {
    UIMessageBox* box = Box();
    // A request made while a box is open is dropped, not queued, and its callback is discarded. A
    // download error raised during the new-version prompt, for example, is not shown.
    if (!box || box->OnShow)
        return;
    box->SetData(title, content, btnText, std::move(callBack), needClose);
}

void PromptManager::ShowCountDownMessageBox(const std::string& title, const std::string& content, float timeLeft,
                                            const std::string& btnText, std::function<void()> callBack,
                                            std::function<void()> timeUpCallBack, bool needClose) {
    UIMessageBox* box = Box();
    // A dropped countdown loses its timeUpCallBack too, so code that depends on the time-out
    // should check IsMessageBoxShown first.
    if (!box || box->OnShow)
        return;
    box->SetData(title, content, timeLeft, btnText, std::move(callBack), std::move(timeUpCallBack), needClose);
}

bool PromptManager::IsMessageBoxShown() {
    // Uses Instance() and not Box(), so that asking does not create a box.
    UIMessageBox* box = UIMessageBox::Instance();
    return box && box->OnShow;
}

// Update front ---------------------------------------------------------------------

void VoruHotfixManager::StartDownloadHotfix(bool silence) {
    // Remembered for OnHotfixError, which is not told which kind of check raised the error.
    _isSilence = silence;
    if (!silence)
        UICheckHotfix::Instance().CheckHotfix();
    auto& m = HotFixManager::Instance();
    // Drops the handler of an earlier start, otherwise each error would be logged once per start.
    // The new one is in place before CheckHotfix, so an error raised at once is caught.
    if (errorToken_)
        m.OnError.Unsubscribe(errorToken_);
    errorToken_ =
        m.OnError.Subscribe([this](HotfixErrorCode code, const std::string& message) { OnHotfixError(code, message); });
    if (silence)
        m.CheckHotfix([this](HotfixState s) { OnSilenceHotfixState(s); }, "", "", false);
    else
        m.CheckHotfix([this](HotfixState s) { OnHotfixState(s); }, "", "", false);
}

// Returns -1 when no download is under way and 0 while the total size is unknown, which also
// avoids dividing by zero. Otherwise it is the share done: 30 of 120 gives 0.25.
float VoruHotfixManager::GetHotfixProgress() const {
    const auto& m = HotFixManager::Instance();
    if (!m.IsHotfix || !_startHotfix)
        return -1.0f;
    if (m.NeedDownAllSize <= 0.0)
        return 0.0f;
    return static_cast<float>(m.DownloadSize / m.NeedDownAllSize);
}

// The callbacks are static, so this drops them for every user of the class. The error subscription
// stays until the next StartDownloadHotfix replaces it.
void VoruHotfixManager::Clear() {
    _startHotfix = _isSilence = _needHotfix = _hotfixComplete = false;
    CommonCallback = nullptr;
    SilenceCallback = nullptr;
}

void VoruHotfixManager::LinkToStore() {
    // A configured StoreUrl wins; otherwise the store page is built from the app's own package
    // name.
    std::string url = StoreUrl;
    if (url.empty())
        url = "https://play.google.com/store/apps/details?id=" + Native::Device::Facts().packageName;
    Velmo::Core::NativeUtils::NativeUtils::OpenURL(url);
}

void VoruHotfixManager::OnState(HotfixState state, bool silence) {
    Engine::Debug::Log(std::string(silence ? "silence hotfix state " : "hotfix state ") +
                       Velmo::Resources::ToString(state));
    if (!silence)
        UICheckHotfix::Instance().CheckComplte(state);
    // Read when called: a callback may clear itself or the other.
    auto callback = [silence](HotfixState s) {
        // cb is a copy, so the function stays alive while it runs even if it resets the static it
        // came from.
        if (auto cb = silence ? SilenceCallback : CommonCallback)
            cb(s);
    };
    switch (state) {
    case HotfixState::None:
        callback(HotfixState::None);
        break;
    // Neither callback runs here, so whoever waits for the update result is not told to go on; the
    // prompt only leads to the store.
    case HotfixState::ForceUpdate:
        PromptManager::ShowMessageBox(
            Text("hint"), Text("new_version"), Text("ok"), [this] { LinkToStore(); }, false);
        break;
    case HotfixState::NeedDown:
        // _startHotfix lets GetHotfixProgress report a share, and _needHotfix records that the
        // coming DownOver follows a real download.
        _needHotfix = _startHotfix = true;
        callback(HotfixState::NeedDown);
        break;
    case HotfixState::DownOver: {
        _hotfixComplete = true;
        if (!silence)
            UICheckHotfix::Instance().ShowProgress(1.0f);
        // Tells a finished download from a check that found nothing to do. NeedDown then DownOver
        // reports DownOver; DownOver alone reports None. The flag is cleared before the callback,
        // so a new check started from there begins clean.
        bool needed = _needHotfix;
        _needHotfix = false;
        callback(needed ? HotfixState::DownOver : HotfixState::None);
        break;
    }
    default:
        break;
    }
}

void VoruHotfixManager::OnHotfixState(HotfixState state) {
    OnState(state, false);
}

void VoruHotfixManager::OnSilenceHotfixState(HotfixState state) {
    OnState(state, true);
}

void VoruHotfixManager::OnHotfixError(HotfixErrorCode code, const std::string& message) {
    // Logged in both modes, with True or False in front of the message for silent or visible; only
    // a visible update also prompts the player.
    LogHelper::LogFixLogOnBigQuery(ERROR_EVENT, Velmo::Resources::ToString(code),
                                   std::string(_isSilence ? "True" : "False") + "  " + message);
    if (!_isSilence)
        PromptManager::ShowMessageBox(
            Text("hint"), Text("download_failed"), Text("ok"), [] {}, true);
}

// Scene switches -------------------------------------------------------------------

void SceneLoadManager::LoadSceneAsync(const std::string& sceneName, int tourId, bool) {
    // The three tests cover a switch from start to end: UI tear-down, the coroutine's own steps
    // and the engine's load. One request is remembered, the newest: if B and then C are asked for
    // while A loads, only C is kept.
    if (async_operation || lockForAsyncLoad || loading_) {
        nextSceneName = sceneName;
        nextTourID = tourId;
        return;
    }
    nextSceneName.reset();
    lockForAsyncLoad = true;
    UIManager::Instance().destroyAllUI([sceneName] {
        // loading_ takes over from the lock within the same callback, so no other request can
        // start in between.
        lockForAsyncLoad = false;
        loading_ = true;
        Velmo::Core::CoroutineManager::Instance()->StartCoroutine(Loading(sceneName));
    });
}

// The name is taken by value because it must live in the coroutine across its waits.
Engine::Routine SceneLoadManager::Loading(std::string sceneName) {
    auto call = [](const SceneCallback& f, const std::string& name) {
        if (f)
            f(name);
    };
    // Clears loading_ on every way out, including co_return and a coroutine destroyed while
    // waiting. Left true, it would make LoadSceneAsync store requests without starting them.
    struct Idle {
        ~Idle() { loading_ = false; }
    } idle;
    call(OnLevelWasStarted, sceneName);
    co_await Engine::NextFrame{};
    co_await ResourceLoaderManager::ClearAssetsWithoutManifest();
    co_await Engine::NextFrame{};
    auto op = Engine::SceneManager::LoadSceneAsync(sceneName);
    // An operation that is already done, such as an immediate failure, is not published in
    // async_operation. The local op keeps the operation alive, so its error can be read after the
    // reset below.
    if (!op->isDone) {
        async_operation = op;
        // A named awaiter: GCC 12 destroys captures of a temporary awaiter twice.
        const Engine::AsyncOperation* loading = op.get();
        Engine::WaitUntil done{[loading] { return loading->isDone; }};
        co_await done;
        // Cleared first: the scripts may ask for the next switch from the callback.
        async_operation.reset();
        loading_ = false;
    }
    // Unknown, or its container unloaded while it loaded: no scene was loaded.
    if (!op->error.empty()) {
        // OnLevelWasLoaded is not called for a failed switch, so code waiting for it gets no
        // signal beyond this log entry.
        Engine::Debug::LogError("Scene switch to " + sceneName + " failed: " + op->error);
        co_return;
    }
    call(OnLevelWasLoaded, sceneName);
}

void SceneLoadManager::Update() {
    if (nextSceneName && !async_operation && !lockForAsyncLoad && !loading_)
        LoadSceneAsync(*nextSceneName, nextTourID, false);
}

std::string SceneLoadManager::GetCurrentSceneName() {
    return Engine::SceneManager::ActiveSceneName();
}

// Stays 0 through the UI tear-down and the steps before the engine's load, then follows the
// operation, say 0.4, and is 1 when nothing is loading.
float SceneLoadManager::GetLoadingProgress() {
    if (lockForAsyncLoad)
        return 0.0f;
    if (async_operation)
        return async_operation->progress;
    return loading_ ? 0.0f : 1.0f;
}

// Loads nothing: it repeats the loaded callback with the name of the scene already active.
void SceneLoadManager::BroadcastLuaToShowLogin() {
    if (OnLevelWasLoaded)
        OnLevelWasLoaded(GetCurrentSceneName());
}

// Does not stop a Loading coroutine already under way; that one finds the callbacks null and skips
// them.
void SceneLoadManager::Reset() {
    OnLevelWasStarted = nullptr;
    OnLevelWasLoaded = nullptr;
    async_operation.reset();
    nextSceneName.reset();
    nextTourID = 0;
    lockForAsyncLoad = false;
    loading_ = false;
}

// Memory -----------------------------------------------------------------------------

void MemorryControl::clean() {
    ResourcesManager::UnloadUnusedAssets();
    LuaGarbage::Collect();
}

// Unlike clean(), leaves unused assets loaded.
void MemorryControl::Collect() {
    LuaGarbage::Collect();
}

// Common -----------------------------------------------------------------------------

// The typed loader's scene lookups.
Engine::GameObject* Common::getGameObjectInParentByPath(const std::string& path, Engine::GameObject* parent) {
    return Velmo::Resources::ResourceLoader::GetGameObjectInParentByPath(path, parent);
}

Engine::GameObject* Common::getGameObjectInParentByName(const std::string& name, Engine::GameObject* parent) {
    return Velmo::Resources::ResourceLoader::GetGameObjectInParentByName(name, parent);
}

// The OK button quits the application. If another box is open, this prompt is dropped and the quit
// with it.
void Common::ShowError(const std::string& error) {
    PromptManager::ShowMessageBox(
        Text("hint"), error + "\n" + Text("error"), Text("ok"), [] { Engine::Application::Quit(); }, true);
}

// What OK does is up to the caller, and the callback is lost if another box is already open.
void Common::ShowDownError(const std::string& error, std::function<void()> callback) {
    PromptManager::ShowMessageBox(Text("hint"), error + "\n" + Text("down_error"), Text("ok"), std::move(callback),
                                  true);
}

bool Common::IsMessageBoxShown() {
    return PromptManager::IsMessageBoxShown();
}

void Common::DownloadLocalData(const std::string& path, const std::function<void(const std::string&)>& callback) {
    Velmo::Core::Tools::Utils::DownloadLocalData(path, callback);
}

void Common::ResetAudioSpeakerMode() {
    // Starts from the current configuration so that only the speaker mode changes and the other
    // settings are handed back as they were.
    Engine::AudioConfiguration config = Engine::AudioSettings::GetConfiguration();
    config.speakerMode = Engine::SpeakerMode::Stereo;
    Engine::AudioSettings::Reset(config);
}
