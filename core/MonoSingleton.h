#pragma once

// A component singleton: the first use of Instance creates a scene object kept
// across scene loads, named "Mono Singleton:" + T's full type name, at the origin
// with no rotation and unit scale, and adds the T component to it. Once that
// component is destroyed, the next use creates a new one. Creation belongs on the
// main thread; once the instance exists any thread may look it up (a worker posting
// to the main-thread queue): the id is atomic and the registry lookup is locked off
// the main thread.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeName.h"

namespace Velmo::Core {

template <typename T>
class MonoSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (T* live = Existing())
            return live;
        Engine::GameObject* go = Engine::GameObject::Create("Mono Singleton:" + Engine::TypeName<T>());
        Engine::SceneManager::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }

    // The live instance, without creating one.
    static T* Existing() {
        const std::int64_t id = instanceId_.load(std::memory_order_acquire);
        Engine::Object* live = id ? Engine::Object::FindByInstanceID(id) : nullptr;
        return static_cast<T*>(live);
    }

protected:
    // The first live T becomes the instance, also when made without Instance().
    MonoSingleton() {
        if (!Existing()) // the base's id: T is not constructed yet
            instanceId_.store(GetInstanceID(), std::memory_order_release);
    }

private:
    inline static std::atomic<std::int64_t> instanceId_{0};
};

} // namespace Velmo::Core
