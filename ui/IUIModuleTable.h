#pragma once

// A script UI module as the UI manager sees it: the table a module's script file
// returns. The script side implements it; the manager only calls entries by name and
// reads the few fields it needs. Calls pass only the arguments given (never the table
// itself), a field that holds no function is skipped, and a failing script function is
// logged, not thrown, so the manager's books stay whole whatever a module does.

#include <string>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

class IUIModuleTable {
public:
    virtual ~IUIModuleTable() = default;

    virtual void Call(const char* name) = 0;
    virtual void Call(const char* name, float value) = 0;
    virtual void Call(const char* name, Engine::GameObject* object) = 0;
    virtual void Call(const char* name, Engine::Transform* transform) = 0;

    // "gameObject", null unless it holds a live scene object.
    virtual Engine::GameObject* GameObject() = 0;
    // An entry of "INIT_DATA" read tolerantly: 0 or false when missing or unparsable.
    virtual int InitInt(const char* key) = 0;
    virtual bool InitBool(const char* key) = 0;
    // "IsEnabled", read tolerantly.
    virtual bool IsEnabled() = 0;
    // "SelfEnum" as text ("" when missing).
    virtual std::string SelfEnum() = 0;
};
