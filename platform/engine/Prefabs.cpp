/*
 * Maps resource paths to build functions and caches the template each one produces. Load builds on
 * the first request and returns the cached object while its reference still resolves; Instantiate
 * copies that template and activates the copy.
 */
#include "platform/engine/Prefabs.h"

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Engine {

namespace {
struct Entry {
    std::function<void(GameObject&)> build;
    Ref<GameObject> loaded;
};
std::map<std::string, Entry>& Registry() {
    static auto* m = new std::map<std::string, Entry>();
    return *m;
}
} // namespace

void Prefabs::Register(const std::string& path, std::function<void(GameObject&)> build) {
    // Replaces the whole entry, so registering a path again also forgets its cached template and
    // the next Load uses the new function.
    Registry()[path] = Entry{std::move(build), {}};
}

bool Prefabs::IsRegistered(const std::string& path) {
    return Registry().count(path) != 0;
}

GameObject* Prefabs::Load(const std::string& path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Debug::LogWarning("No prefab at " + path);
        return nullptr;
    }
    if (GameObject* t = it->second.loaded.Get())
        return t;
    // "Internal/Prefabs/UIMessageBox" gives "UIMessageBox"; a path without a slash is used whole.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // Built inactive, so the template's components never run; copies are activated.
    GameObject* t = GameObject::Create(name);
    t->SetActive(false);
    SceneManager::DontDestroyOnLoad(t);
    t->SetHideFlags(3);
    if (it->second.build)
        it->second.build(*t);
    // The iterator is still valid if build registered other prefabs, since inserting into a
    // std::map does not invalidate iterators.
    it->second.loaded = t;
    return t;
}

GameObject* Prefabs::Instantiate(const std::string& path, Transform* parent) {
    GameObject* t = Load(path);
    if (!t)
        return nullptr;
    GameObject* copy = GameObject::Instantiate(*t, parent);
    copy->SetActive(true);
    return copy;
}

void Prefabs::Reset() {
    for (auto& [path, e] : Registry())
        e.loaded = {};
}

} // namespace Engine
