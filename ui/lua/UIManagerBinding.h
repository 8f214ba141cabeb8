#pragma once

// The UI manager's script side: Bind installs UIManager::ReadUIEnum (runs the script
// file "UIEnum" in the live script state and reads what it returns) and
// UIManager::LoadLuaFile (runs a module's file), and registers "UIManager" for the
// scripts: its operations by their names, modules handed out as their tables.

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
    // Runs the file in state; the module around the table it returns, or none (a
    // failure is logged).
    static UIManager::Module LoadModule(Lua::LuaState& state, const std::string& luaFilename);
};
