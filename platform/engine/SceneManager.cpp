/*
 * Keeps scene builders in a map by name and asynchronous loads in a pending list, both local to
 * this code, while the scene name and the root objects live in the World. LoadScene does the
 * actual switch, and AdvanceSceneLoads calls it once a pending load has waited one advance. Both
 * tables are created on first use and deliberately not destroyed, so they stay usable while other
 * static objects are torn down.
 */
#include "platform/engine/SceneManager.h"

#include <map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/detail/World.h"

namespace Engine {

namespace {
std::map<std::string, std::function<void()>>& Builders() {
    static auto* b = new std::map<std::string, std::function<void()>>();
    return *b;
}
} // namespace

namespace {
std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>>& PendingLoads() {
    static auto* v = new std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>>();
    return *v;
}
} // namespace

bool SceneManager::IsRegistered(const std::string& name) {
    return Builders().count(name) != 0;
}

namespace {
std::string NotRegistered(const std::string& name) {
    return "Scene '" + name + "' couldn't be loaded because it has not been added to the build settings";
}
} // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        op->isDone = true;
        op->error = NotRegistered(name);
        Debug::LogError(op->error);
        return op;
    }
    // Only queued here. The load begins to move with the next AdvanceSceneLoads, so the caller can
    // hold the operation before anything is unloaded.
    PendingLoads().emplace_back(name, op);
    return op;
}

void SceneManager::RegisterScene(const std::string& name, std::function<void()> build) {
    Builders()[name] = std::move(build);
}

void SceneManager::UnregisterScene(const std::string& name) {
    Builders().erase(name);
}

const std::function<void()>* SceneManager::Builder(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError(NotRegistered(name));
        return;
    }
    detail::World& w = detail::GetWorld();
    // The roots are copied first, because destroying them changes the list they come from.
    std::vector<GameObject*> roots;
    for (auto& r : w.sceneRoots)
        roots.push_back(r.get());
    for (GameObject* r : roots)
        Object::DestroyImmediate(r);
    w.sceneName = name;
    // Looked up only now, after the destruction, since callbacks run by it may have changed the
    // registry. A missing or empty builder leaves the scene empty.
    auto it = Builders().find(name);
    if (it != Builders().end() && it->second)
        it->second();
    sceneLoaded().Invoke(name);
}

const std::string& SceneManager::ActiveSceneName() {
    return detail::GetWorld().sceneName;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsPersistent())
        return;
    if (go->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for top-level objects; \"" + go->name() + "\" has a parent");
        return;
    }
    // Detach hands over ownership, and the object is attached again without a parent and as
    // persistent, which takes it out of the roots LoadScene destroys.
    auto owned = detail::Detach(go);
    if (owned)
        detail::AttachTo(std::move(owned), nullptr, true);
}

int SceneManager::RootCount() {
    return static_cast<int>(detail::GetWorld().sceneRoots.size());
}
int SceneManager::PersistentRootCount() {
    return static_cast<int>(detail::GetWorld().persistentRoots.size());
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    static auto* e = new Event<const std::string&>();
    return *e;
}

namespace detail {
void AdvanceSceneLoads() {
    // The list is taken over before the walk, because a builder or a sceneLoaded handler may
    // request another load. Such a request lands in the fresh list and waits for the next advance.
    auto loads = std::move(PendingLoads());
    PendingLoads().clear();
    for (auto& [name, op] : loads) {
        if (op->progress < 0.9f) {
            op->progress = 0.9f;
            PendingLoads().emplace_back(name, op);
            continue;
        }
        if (!SceneManager::IsRegistered(name)) {
            op->isDone = true;
            op->error = NotRegistered(name);
            Debug::LogError(op->error);
            continue;
        }
        SceneManager::LoadScene(name);
        // Set after LoadScene returns, so sceneLoaded handlers still see the operation as not
        // done.
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void ResetScenes() {
    PendingLoads().clear();
    Builders().clear();
    SceneManager::sceneLoaded().Clear();
    GetWorld().sceneName = "Main";
}
} // namespace detail

} // namespace Engine
