#pragma once

// A component attached to a scene object. Subclasses override the callbacks they
// need; the runtime calls them in this order:
//   Awake        once, when the object is first active (at AddComponent when it is)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, at the start of the first frame in which it is enabled
//   Update       every frame while enabled and active (see Runtime.h for the frame)
//   LateUpdate   every frame, after Update and the frame's tasks
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destroyed, if Awake ran
// App events (pause, focus, quit) reach every enabled component of an active object.
// A callback that throws is logged to the engine log; the frame goes on.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Engine {

class AssetReferences;
class GameObject;
class Transform;

namespace detail {
struct ComponentAccess;
template <typename T>
struct FrameCallbacks;
} // namespace detail

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Runs the task on this component (see Coroutine.h). Refused, with an error in
    // the engine log and an empty handle, when the scene object is inactive.
    Coroutine StartCoroutine(Routine routine);
    // Stops a task of this component; other components' tasks are left alone.
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Update order between component types: lower runs first; equal orders run in
    // the order the components were added.
    virtual int ExecutionOrder() const { return 0; }

protected:
    Component() = default;
    // Instantiate copies a component with its copy constructor; only the enabled
    // flag of the engine's own state is copied.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    // Called on a copy made by Instantiate, after the whole tree is copied and before
    // its Awake: turn references into the template's tree into references to the copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}
    // Reports the assets this component uses, so that they are kept while it lives
    // (Resources::UnloadUnusedAssets).
    virtual void ReportAssets(AssetReferences& /*refs*/) const {}

private:
    friend struct detail::ComponentAccess;
    friend class GameObject;
    template <typename T>
    friend struct detail::FrameCallbacks;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    // The per-frame callbacks the component's type overrides (detail::FrameCallbacks),
    // so that the frame loop passes over the ones that would do nothing.
    unsigned char frameCallbacks_ = 0xff;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
};

namespace detail {

enum FrameCallback : unsigned char { kUpdate = 1, kLateUpdate = 2 };

// Which of Update and LateUpdate a component type overrides. Naming them through a type
// that declares neither finds Component's own no-ops; anything else (an override in the
// type or a base, an inaccessible or overloaded name) counts as overriding.
template <typename T>
struct FrameCallbacks {
    static constexpr bool inheritsUpdate = requires {
        requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    };
    static constexpr bool inheritsLateUpdate = requires {
        requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    };
    static constexpr unsigned char value = (inheritsUpdate ? 0 : kUpdate) | (inheritsLateUpdate ? 0 : kLateUpdate);
};

} // namespace detail

} // namespace Engine

template <typename T>
T* Engine::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
