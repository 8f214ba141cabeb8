#include "core/CoroutineManager.h"

namespace Velmo::Core {

Engine::Coroutine CoroutineManager::StartCoroutine(Engine::Component* on, Engine::Routine routine) {
    return (on ? on : this)->StartCoroutine(std::move(routine));
}

void CoroutineManager::StopCoroutine(Engine::Component* on, Engine::Coroutine handle) {
    (on ? on : this)->StopCoroutine(handle);
}

} // namespace Velmo::Core
