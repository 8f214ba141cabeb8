#pragma once

// The framework's host of long-lived services ("managers"). It keeps them by type
// in registration order, drives them from the installed fixed-step logic loop, runs
// actions delayed by logic frames, and runs on the main thread the actions other
// threads post. It lives on a scene object kept across scene loads.
//
// Every engine frame (Update, which runs before ordinary components):
//   1. the looper's Update (logic steps; after each step the managers' Update with
//      the step's frame count, then the delayed actions that have fallen due);
//   2. the main-thread queue, drained to empty, actions posted meanwhile included.
// Actions run outside the locks, so an action may post further actions. An action
// that throws propagates out of the frame's processing; the rest stay queued.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/ActionItem.h"
#include "core/GameLogicLooper.h"
#include "core/IManager.h"
#include "core/MonoSingleton.h"
#include "core/Tools/BinaryHeap.h"
#include "platform/engine/ActionQueue.h"
#include "platform/engine/TypeName.h"

namespace Velmo::Core {

// Raised by operations used before Init.
class GameManagerNotInitialized : public std::runtime_error {
public:
    GameManagerNotInitialized();
};

class GameManager : public MonoSingleton<GameManager> {
public:
    static constexpr const char* NOT_INITIALIZED_MESSAGE = "[GM] 请在GameManager.Init()之后再使用GameManager！";
    static constexpr int UPDATE_ORDER = -1000;

    GameManager();
    ~GameManager() override;

    void Init();
    bool Initialized() const { return initialized_; }

    // Registers a manager under its run-time type and calls its Init. When that type
    // is registered already, logs a warning, drops the new one uninitialised and
    // returns the registered one.
    IManager* AddManager(std::unique_ptr<IManager> manager);
    template <typename T>
    T* AddManager();
    template <typename T>
    T* GetManager();
    // By full dotted type name ("Velmo.Fsm.FsmManager"); null when none matches.
    IManager* GetManager(std::string_view typeName);
    // Calls its OnDestroy (unless DontDispose) and unregisters it. An unregistered T is ignored.
    template <typename T>
    void RemoveManager();

    // Installs the logic loop and appends, in this order, the managers' update and
    // the delayed actions to its after-update queue. Called once.
    void SetLooper(std::unique_ptr<GameLogicLooper> looper);
    GameLogicLooper* GetLooper() const { return _gameLogicLooper.get(); }

    // Runs action at the end of logic step FrameCount + delay (now or the next step
    // for delay <= 0); actions due at the same step run in posting order.
    void DoActionInLogicLoop(std::function<void()> action, std::int64_t delay);
    // Runs action on the main thread at the next frame. Any thread.
    void DoActionInMainThread(std::function<void()> action);

    void Pause();
    void Resume();
    void DestroySelf();

    // Number of actions waiting, read under their locks.
    size_t PendingMainThreadActions() const;
    size_t PendingLogicActions() const;

    bool paused = false;
    // Set when the app quits: the managers are then left as they are.
    inline static bool DontDispose = false;

    int ExecutionOrder() const override { return UPDATE_ORDER; }
    void Update() override;

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::unique_ptr<IManager> manager;
    };

    void CheckInit() const;
    IManager* Register(std::type_index type, std::string typeName, std::unique_ptr<IManager> manager);
    void Unregister(std::type_index type);
    const std::vector<IManager*>& Snapshot();
    // Calls f for every manager of the snapshot. A copy, and guarded: a manager may add
    // or remove managers from its callback; removed ones stay alive until the pass ends.
    template <typename F>
    void EachManager(F&& f);
    void ManagersUpdate();
    void UpdateActions();
    void UpdateQueue();
    void ReleaseRetired();

    std::atomic<bool> initialized_{false};
    std::vector<Entry> _managers;
    std::vector<IManager*> _managerArray;
    bool _managerArrayDirty = true;
    std::unordered_map<std::type_index, IManager*> _managerDictionary;
    // Removed during a managers' pass: freed once no pass is using the snapshot.
    std::vector<std::unique_ptr<IManager>> retired_;
    int updatingManagers_ = 0;
    std::unique_ptr<GameLogicLooper> _gameLogicLooper;

    mutable std::mutex actionsMutex_;
    std::unique_ptr<Tools::BinaryHeap<ActionItem>> _actions;
    Engine::ActionQueue _actionQueue;

    // Sequence number of delayed actions, shared by all hosts, never reset.
    inline static std::atomic<std::int64_t> _queueCount{0};
};

template <typename T>
T* GameManager::AddManager() {
    static_assert(std::is_base_of_v<IManager, T>, "AddManager needs an IManager type");
    CheckInit();
    auto it = _managerDictionary.find(std::type_index(typeid(T)));
    if (it != _managerDictionary.end()) {
        Register(typeid(T), Engine::TypeName<T>(), nullptr);
        return static_cast<T*>(it->second);
    }
    return static_cast<T*>(Register(typeid(T), Engine::TypeName<T>(), std::make_unique<T>()));
}

template <typename T>
T* GameManager::GetManager() {
    CheckInit();
    auto it = _managerDictionary.find(std::type_index(typeid(T)));
    return it == _managerDictionary.end() ? nullptr : static_cast<T*>(it->second);
}

template <typename T>
void GameManager::RemoveManager() {
    Unregister(std::type_index(typeid(T)));
}

} // namespace Velmo::Core
