#pragma once

// Base of components driven by a script module: the module "L" + the component's
// class name ("LCameraController"), required when the component is created while
// the script host is up. Its "Awake" gets the component's scene object, "Update"
// runs every frame and "OnDestroy" when the component goes; entries the module
// lacks are skipped. A component created before the host is up stays inert.

#include <string>

#include "platform/engine/Component.h"
#include "platform/lua/LuaTable.h"

class LuaBehaviour : public Engine::Component {
public:
    // The component's module, or an invalid reference when it has none.
    Lua::LuaTable luaTable;

    // "L" + the class name of this component, without namespace.
    std::string ModuleName() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
