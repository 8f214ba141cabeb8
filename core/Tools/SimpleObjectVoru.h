#pragma once

// A pool of scene components made from a template object. Spawn hands out the
// oldest returned item, or instantiates the template under the parent when none is
// idle; Despawn returns an item. Showing and hiding items is the callbacks' job.

#include <algorithm>
#include <cassert>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

template <typename T>
class SimpleObjectVoru {
public:
    using Callback = std::function<void(T*)>;

    SimpleObjectVoru(Engine::GameObject* prefab, Engine::Transform* parent, Callback onInstantiate = {},
                     Callback onSpawn = {}, Callback onDespawn = {})
        : OnInstantiate(std::move(onInstantiate)), OnSpawn(std::move(onSpawn)), OnDespawn(std::move(onDespawn)),
          prefab_(prefab), parent_(parent) {}

    T* Spawn() {
        T* obj = nullptr;
        if (voru.empty()) {
            assert(prefab_ && "SimpleObjectVoru needs a template object");
            Engine::GameObject* go = Engine::GameObject::Instantiate(*prefab_, parent_);
            obj = go->GetComponent<T>();
            assert(obj && "SimpleObjectVoru: the template object lacks the pooled component");
            if (OnInstantiate)
                OnInstantiate(obj);
        } else {
            obj = voru.front();
            voru.erase(voru.begin());
        }
        spawnList.push_back(obj);
        if (OnSpawn)
            OnSpawn(obj);
        return obj;
    }

    void Despawn(T* obj) {
        if (OnDespawn)
            OnDespawn(obj);
        auto it = std::find(spawnList.begin(), spawnList.end(), obj);
        if (it != spawnList.end())
            spawnList.erase(it);
        voru.push_back(obj);
    }

    void DespawnAll() {
        while (!spawnList.empty())
            Despawn(spawnList.front());
    }

    // Idle items, oldest returned first, and the items handed out.
    std::vector<T*> voru;
    std::vector<T*> spawnList;
    Callback OnInstantiate;
    Callback OnSpawn;
    Callback OnDespawn;

private:
    Engine::GameObject* prefab_;
    Engine::Transform* parent_;
};
