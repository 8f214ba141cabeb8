/*
 * Implements what a component does through its scene object and the world: looking up its
 * transform and name, switching itself on and off, and running tasks that belong to it.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/detail/World.h"

namespace Engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flag is already changed when the refresh runs. A component without a scene object only
    // stores it.
    if (gameObject_)
        detail::RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object \"" +
                        (gameObject_ ? gameObject_->name() : std::string()) + "\" of " + TypeName(typeid(*this)) +
                        " is inactive or destroyed");
        return {};
    }
    detail::World& w = detail::GetWorld();
    // The task's first step runs inside StartTask, so the callback depth is raised around it.
    ++w.callbackDepth;
    Coroutine c = detail::StartTask(this, std::move(routine));
    --w.callbackDepth;
    return c;
}

void Component::StopCoroutine(Coroutine handle) {
    // Passing this as the host is what leaves other components' tasks alone.
    detail::StopTask(handle, this);
}

void Component::StopAllCoroutines() {
    detail::StopTasksOf(this);
}

} // namespace Engine
