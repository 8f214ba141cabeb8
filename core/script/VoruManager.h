#pragma once

// A pool of scene objects carrying component T, all copies of one prefab. Get hands
// out a released object first (first released, first reused), else a new copy.
// Release takes back only objects this pool made and has not taken back yet: any
// other release is ignored with a warning, so one object never reaches two users.
// Released objects are not deactivated. Main thread.

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"

template <class T>
class VoruManager {
public:
    explicit VoruManager(std::string path = {}) : prefabPath(std::move(path)) {}

    std::string prefabPath;
    Engine::Ref<Engine::GameObject> asset;
    std::vector<T*> list;
    std::deque<T*> notUsedQueue;
    int usedCount = 0;

    // Null when the prefab is unknown or has no T.
    T* Get() {
        if (!notUsedQueue.empty()) {
            T* t = notUsedQueue.front();
            notUsedQueue.pop_front();
            return t;
        }
        if (!asset)
            asset = Engine::Prefabs::Load(prefabPath);
        Engine::GameObject* go = asset ? Engine::Prefabs::Instantiate(prefabPath) : nullptr;
        T* t = go ? go->GetComponent<T>() : nullptr;
        if (!t) {
            if (go)
                Engine::Object::Destroy(go);
            return nullptr;
        }
        list.push_back(t);
        return t;
    }

    void Release(T* object) {
        if (!object || std::find(list.begin(), list.end(), object) == list.end()) {
            Engine::Debug::LogWarning("VoruManager " + prefabPath + ": release of an object the pool did not make");
            return;
        }
        if (std::find(notUsedQueue.begin(), notUsedQueue.end(), object) != notUsedQueue.end()) {
            Engine::Debug::LogWarning("VoruManager " + prefabPath + ": object released twice");
            return;
        }
        notUsedQueue.push_back(object);
    }
};
