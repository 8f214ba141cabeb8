#pragma once

// Script binding of the table scene's components: the aiming pad, power slider, cloth
// chooser, mode objects, cue mount, the script-driven controllers, the presentation
// tuning table PerformanceStaticParams and InPocketTimeController.

namespace Lua {
class LuaState;
}

struct SceneBinding {
    static void Bind(Lua::LuaState& state);
};
