#pragma once

// A small press notifier: a press calls onDownLuaFun with the object, a release or the
// pointer leaving calls onUpLuaFun; an unset function is skipped, a failing one logged.

#include <functional>

#include "ui/CustomEventTrigger.h"

namespace Engine {
class GameObject;
}

class UIOnPressEvent : public CustomEventTrigger {
public:
    std::function<void(Engine::GameObject*)> onDownLuaFun, onUpLuaFun;

    void OnPointerDown(const Data&) override { Fire(onDownLuaFun); }
    void OnPointerUp(const Data&) override { Fire(onUpLuaFun); }
    void OnPointerExit(const Data&) override { Fire(onUpLuaFun); }

private:
    void Fire(const std::function<void(Engine::GameObject*)>& callback);
};
