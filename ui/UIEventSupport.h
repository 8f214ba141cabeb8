#pragma once

// What the binding components share: finding or adding themselves on an object, and
// running a callback safely. A callback runs from a copy, so it may replace or remove
// itself (or destroy its object) while it runs; a failing one (a script error) is
// logged and never unwinds through the event delivery.

#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

struct UIEventSupport {
    // The object's T, added when missing; none (logged "对象为空") for no object.
    template <class T>
    static T* Get(Engine::GameObject* go) {
        if (!go) {
            Engine::Debug::LogError("对象为空");
            return nullptr;
        }
        if (T* t = go->GetComponent<T>())
            return t;
        return go->AddComponent<T>();
    }

    template <class F, class... A>
    static void Fire(const char* owner, const F& callback, const A&... args) {
        F f = callback;
        if (!f)
            return;
        try {
            f(args...);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[") + owner + "] callback failed: " + e.what());
        }
    }
};
