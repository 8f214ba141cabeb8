#pragma once

// The framework's shared host of resumable tasks, for code that is not itself a
// scene component: a component singleton kept across scene loads. Tasks started
// here run on this host (see Engine::Routine for the waits and when they resume).

#include "core/MonoSingleton.h"
#include "platform/engine/Coroutine.h"

namespace Velmo::Core {

class CoroutineManager : public MonoSingleton<CoroutineManager> {
public:
    using Engine::Component::StartCoroutine;
    using Engine::Component::StopCoroutine;

    // Starts the task on another component (null: on this host).
    Engine::Coroutine StartCoroutine(Engine::Component* on, Engine::Routine routine);
    // Stops a task of the given component (null: of this host).
    void StopCoroutine(Engine::Component* on, Engine::Coroutine handle);
};

} // namespace Velmo::Core
