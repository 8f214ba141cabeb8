/*
 * Turns messages that arrive as a method name and a text into calls to registered callbacks. The
 * callbacks sit in one shared state behind a mutex and are run outside the lock. The tracking
 * callback stays registered and runs through GameManager on the main thread; the notification
 * callback is used once, on the thread that delivers the message.
 */
#include "core/native/NativeUtilsListener.h"

#include <atomic>
#include <mutex>

#include "core/GameManager.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Velmo::Core::NativeUtils {

namespace {
struct Shared {
    std::mutex mutex;
    NativeUtilsListener::RequestAttResult att;
    std::function<void(bool)> notificationEnabled;
    // Atomic because it is read without taking the mutex.
    std::atomic<bool> hasInit{false};
};
Shared& State() {
    // Never deleted, so a message that arrives while the process is shutting down still finds a
    // live mutex.
    static auto* s = new Shared();
    return *s;
}
} // namespace

void NativeUtilsListener::Init() {
    if (State().hasInit)
        return;
    // Init does not set the flag itself; Awake does, once the component wakes.
    Engine::GameObject::Create(OBJECT_NAME)->AddComponent<NativeUtilsListener>();
}

bool NativeUtilsListener::HasInit() {
    return State().hasInit;
}

void NativeUtilsListener::Awake() {
    // A second listener stops here and is not kept across scene loads by this code.
    if (State().hasInit)
        return;
    State().hasInit = true;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void NativeUtilsListener::SetAttCallback(RequestAttResult callback) {
    std::lock_guard lock(State().mutex);
    State().att = std::move(callback);
}
// Returns a copy, so the caller can run it after the lock is released.
NativeUtilsListener::RequestAttResult NativeUtilsListener::AttCallback() {
    std::lock_guard lock(State().mutex);
    return State().att;
}
void NativeUtilsListener::SetNotificationEnabledCallback(std::function<void(bool)> callback) {
    std::lock_guard lock(State().mutex);
    State().notificationEnabled = std::move(callback);
}
std::function<void(bool)> NativeUtilsListener::NotificationEnabledCallback() {
    std::lock_guard lock(State().mutex);
    return State().notificationEnabled;
}

void NativeUtilsListener::OnRequestATTPermissionFinished(const std::string& status) {
    // With no callback set, the status is not saved either.
    if (!AttCallback())
        return;
    GameManager::Instance()->DoActionInMainThread([status] {
        Tools::PlayerPrefsManager::SetString(ATT_STATUS, status);
        Tools::PlayerPrefsManager::Save();
        // Read again: the callback set when the step runs is the one that answers.
        if (auto cb = AttCallback())
            cb(status);
    });
}

void NativeUtilsListener::OnGetNotificationEnabled(const std::string& result) {
    std::function<void(bool)> cb;
    {
        std::lock_guard lock(State().mutex);
        // Taken out under the lock and called after it, so the callback may register a new one
        // without deadlocking on the mutex.
        cb = std::move(State().notificationEnabled);
        // A moved-from std::function has an unspecified value; clearing it makes sure a second
        // message calls nothing.
        State().notificationEnabled = nullptr;
    }
    if (cb)
        cb(result == "1");
}

// Returns true for a known name even if no callback was set; false means the name is unknown.
bool NativeUtilsListener::ReceiveMessage(const std::string& method, const std::string& argument) {
    if (method == "OnRequestATTPermissionFinished") {
        OnRequestATTPermissionFinished(argument);
        return true;
    }
    if (method == "OnGetNotificationEnabled") {
        OnGetNotificationEnabled(argument);
        return true;
    }
    return false;
}

void NativeUtilsListener::Reset() {
    std::lock_guard lock(State().mutex);
    State().att = nullptr;
    State().notificationEnabled = nullptr;
    State().hasInit = false;
}

} // namespace Velmo::Core::NativeUtils
