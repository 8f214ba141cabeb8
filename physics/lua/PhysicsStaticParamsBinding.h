#pragma once

// Script binding of PhysicsStaticParams at "Voru.Core.Physics.PhysicsStaticParams":
// every field with a getter and a setter (constants with a getter only), and
// ParamsToString, LogToParams and PrintLog.

namespace Lua {
class LuaState;
}

namespace Voru::Core::Physics {

struct PhysicsStaticParamsBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace Voru::Core::Physics
