#pragma once

// Script binding of TableDataController at "Voru.Core.Physics.TableDataController":
// the write-only TableConfigStr, through which the scripts hand over the layout text.

namespace Lua {
class LuaState;
}

namespace Voru::Core::Physics {

struct TableDataControllerBinding {
    static void Bind(Lua::LuaState& state);
};

} // namespace Voru::Core::Physics
