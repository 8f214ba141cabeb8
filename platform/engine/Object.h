#pragma once

// Base of everything that lives in a scene: scene objects and their components.
// Every object has an instance id that is never reused, so a Ref taken from an
// object stays safe to test after the object is gone.

#include <cstdint>

namespace Engine {

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return instanceId_; }

    // Destroys a scene object (with its children and components) or a component at
    // the end of the current frame (or of the next frame, when called between
    // frames). From the call on, the object gets no further callbacks other than
    // OnDisable and OnDestroy when it is destroyed.
    static void Destroy(Object* obj);
    // Destroys it as Destroy does, once `seconds` of game time have passed: at the end
    // of the first frame whose game time is at least the call's game time + seconds.
    // 0 or less (or NaN): as Destroy(obj). An object destroyed meanwhile is skipped.
    static void Destroy(Object* obj, float seconds);
    // Destroys at once: OnDisable and OnDestroy run before the call returns and the
    // object leaves the hierarchy; its memory is released when no callback of the
    // frame can still be using it.
    static void DestroyImmediate(Object* obj);

    // The live object with this id, or null.
    static Object* FindByInstanceID(std::int64_t id);

protected:
    Object();
    Object(const Object&);

private:
    std::int64_t instanceId_;
};

// A non-owning reference that turns null once its object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* obj) : id_(obj ? obj->GetInstanceID() : 0) {} // NOLINT: implicit on purpose

    T* Get() const { return id_ ? static_cast<T*>(Object::FindByInstanceID(id_)) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref&) const = default;
    std::int64_t InstanceID() const { return id_; }

private:
    std::int64_t id_ = 0;
};

} // namespace Engine
