#include "core/GameManager.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Velmo::Core {

GameManagerNotInitialized::GameManagerNotInitialized() : std::runtime_error(GameManager::NOT_INITIALIZED_MESSAGE) {}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Init() {
    if (initialized_)
        return;
    initialized_ = true;
    _managers.clear();
    _managerArray.clear();
    _managerArrayDirty = false;
    _managerDictionary.clear();
    {
        std::lock_guard lock(actionsMutex_);
        _actions = std::make_unique<Tools::BinaryHeap<ActionItem>>(ActionItem::Compare);
    }
    _actionQueue.Clear();
    _gameLogicLooper.reset();
}

void GameManager::CheckInit() const {
    if (!initialized_)
        throw GameManagerNotInitialized();
}

IManager* GameManager::Register(std::type_index type, std::string typeName, std::unique_ptr<IManager> manager) {
    auto it = _managerDictionary.find(type);
    if (it != _managerDictionary.end()) {
        Engine::Debug::LogWarning(typeName + "已经被加入到Gamemanager中了");
        return it->second;
    }
    IManager* raw = manager.get();
    raw->Init();
    _managers.push_back(Entry{type, std::move(typeName), std::move(manager)});
    _managerArrayDirty = true;
    _managerDictionary.emplace(type, raw);
    return raw;
}

IManager* GameManager::AddManager(std::unique_ptr<IManager> manager) {
    CheckInit();
    if (!manager)
        throw std::invalid_argument("GameManager.AddManager needs a manager");
    // typeid of a plain reference: through the unique_ptr it would be an expression with a call.
    const IManager& object = *manager;
    const std::type_index type(typeid(object));
    std::string name = Engine::TypeName(typeid(object));
    return Register(type, std::move(name), std::move(manager));
}

IManager* GameManager::GetManager(std::string_view typeName) {
    CheckInit();
    for (const Entry& e : _managers)
        if (e.typeName == typeName)
            return e.manager.get();
    return nullptr;
}

void GameManager::Unregister(std::type_index type) {
    auto it = _managerDictionary.find(type);
    if (it == _managerDictionary.end())
        return;
    IManager* m = it->second;
    if (!DontDispose)
        m->OnDestroy();
    auto entry = std::find_if(_managers.begin(), _managers.end(), [&](const Entry& e) { return e.type == type; });
    if (entry != _managers.end()) {
        retired_.push_back(std::move(entry->manager));
        _managers.erase(entry);
    }
    _managerArrayDirty = true;
    _managerDictionary.erase(type);
    ReleaseRetired();
}

void GameManager::ReleaseRetired() {
    if (updatingManagers_ == 0)
        retired_.clear();
}

const std::vector<IManager*>& GameManager::Snapshot() {
    if (_managerArrayDirty) {
        _managerArray.clear();
        for (const Entry& e : _managers)
            _managerArray.push_back(e.manager.get());
        _managerArrayDirty = false;
    }
    return _managerArray;
}

template <typename F>
void GameManager::EachManager(F&& f) {
    const std::vector<IManager*> snapshot = Snapshot();
    ++updatingManagers_;
    try {
        for (IManager* m : snapshot)
            f(m);
    } catch (...) {
        --updatingManagers_;
        ReleaseRetired();
        throw;
    }
    --updatingManagers_;
    ReleaseRetired();
}

void GameManager::ManagersUpdate() {
    const std::uint32_t frame = _gameLogicLooper ? _gameLogicLooper->FrameCount : 0;
    EachManager([frame](IManager* m) { m->Update(frame); });
}

void GameManager::SetLooper(std::unique_ptr<GameLogicLooper> looper) {
    CheckInit();
    if (!looper)
        throw std::invalid_argument("GameManager.SetLooper needs a looper");
    if (_gameLogicLooper)
        throw std::logic_error("GameManager.SetLooper: a looper is installed already");
    _gameLogicLooper = std::move(looper);
    _gameLogicLooper->AfterUpdateQueue.Subscribe([this] { ManagersUpdate(); });
    _gameLogicLooper->AfterUpdateQueue.Subscribe([this] { UpdateActions(); });
}

void GameManager::DoActionInLogicLoop(std::function<void()> action, std::int64_t delay) {
    CheckInit();
    if (!_gameLogicLooper)
        throw std::logic_error("GameManager.DoActionInLogicLoop needs a looper: call SetLooper first");
    std::lock_guard lock(actionsMutex_);
    const std::int64_t count = ++_queueCount;
    _actions->Push(
        ActionItem{static_cast<std::int64_t>(_gameLogicLooper->FrameCount) + delay, count, std::move(action)});
}

void GameManager::DoActionInMainThread(std::function<void()> action) {
    CheckInit();
    _actionQueue.Post(std::move(action));
}

void GameManager::UpdateActions() {
    const std::int64_t frame = static_cast<std::int64_t>(_gameLogicLooper->FrameCount);
    while (true) {
        std::function<void()> action;
        {
            std::lock_guard lock(actionsMutex_);
            if (_actions->Empty() || _actions->Peek().TriggerTime > frame)
                return;
            action = _actions->Pop().Action;
        }
        if (action)
            action();
    }
}

void GameManager::UpdateQueue() {
    _actionQueue.Drain();
}

size_t GameManager::PendingMainThreadActions() const {
    return _actionQueue.Count();
}

size_t GameManager::PendingLogicActions() const {
    std::lock_guard lock(actionsMutex_);
    return _actions ? static_cast<size_t>(_actions->Count) : 0;
}

void GameManager::Update() {
    if (!initialized_)
        return;
    if (_gameLogicLooper)
        _gameLogicLooper->Update();
    UpdateQueue();
}

void GameManager::Pause() {
    EachManager([](IManager* m) { m->OnPause(); });
}

void GameManager::Resume() {
    EachManager([](IManager* m) { m->OnResume(); });
}

void GameManager::DestroySelf() {
    CheckInit();
    Engine::Object::DestroyImmediate(gameObject());
}

void GameManager::OnApplicationPause(bool pause) {
    if (pause == paused)
        return;
    paused = pause;
    if (pause)
        Pause();
    else
        Resume();
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus != paused)
        return;
    paused = !hasFocus;
    if (hasFocus)
        Resume();
    else
        Pause();
}

void GameManager::OnApplicationQuit() {
    DontDispose = true;
}

void GameManager::OnDestroy() {
    if (DontDispose || !initialized_)
        return;
    initialized_ = false;
    EachManager([](IManager* m) { m->OnDestroy(); });
}

} // namespace Velmo::Core
