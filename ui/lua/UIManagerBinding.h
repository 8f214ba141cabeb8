#pragma once

// The UI manager's script side: Bind installs UIManager::ReadUIEnum, which runs the
// script file "UIEnum" in the live script state and reads what it returns.

#include "ui/UIManager.h"

namespace Lua {
class LuaState;
class LuaTable;
} // namespace Lua

struct UIManagerBinding {
    static void Bind(Lua::LuaState& state);

    // "UIModuleEnum" and "UIComponetEnum" when they are tables (string and number keys
    // and values as text; other entries skipped), "MAX_MODULE_SAVE_COUNT" when it is a
    // number (truncated, held to the int range; NaN ignored).
    static UIManager::ScriptEnums ReadEnums(const Lua::LuaTable& uiEnum);
};
