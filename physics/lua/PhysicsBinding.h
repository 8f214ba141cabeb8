#pragma once

// Script binding of the physics singleton at "Voru.Core.Physics.Physics": the
// instance (Physics.Instance), its fields and every operation. Reference
// parameters come back to the script after the result, in order:
//   local v, w = Physics.Instance:Shot(I, x, z, phi, cue, deviation, v, w, spin)

namespace Lua {
class LuaState;
}

namespace Voru::Core::Physics {

struct PhysicsBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace Voru::Core::Physics
