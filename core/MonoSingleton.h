#pragma once

// A component singleton: the first use of Instance creates a scene object kept
// across scene loads, named "Mono Singleton:" + T's full type name, at the origin
// with no rotation and unit scale, and adds the T component to it. Once that
// component is destroyed, the next use creates a new one. Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeName.h"

namespace Velmo::Core {

template <typename T>
class MonoSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (MonoSingleton* live = instance_.Get())
            return static_cast<T*>(live);
        Engine::GameObject* go = Engine::GameObject::Create("Mono Singleton:" + Engine::TypeName<T>());
        Engine::SceneManager::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }

    // The live instance, without creating one.
    static T* Existing() { return static_cast<T*>(instance_.Get()); }

protected:
    // The first live T becomes the instance, also when made without Instance().
    MonoSingleton() {
        if (!instance_)
            instance_ = this; // as the base: T is not constructed yet
    }

private:
    inline static Engine::Ref<MonoSingleton> instance_;
};

} // namespace Velmo::Core
