// The UI manager's read of the script file "UIEnum": the input's first two lines are
// the entries "key=value;" of "UIModuleEnum" and "UIComponetEnum" (a key of digits is
// an integer key; a value that reads as a Lua number is one, "{" a nested table; a
// line "!" is a text in place of the table), the third line is
// "MAX_MODULE_SAVE_COUNT" (a number when it reads as one). A crash or a sanitizer
// report is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "tests/fuzz/LuaEntries.h"
#include "ui/lua/UIManagerBinding.h"

namespace {

// A Lua number when the whole text reads as one, else the text.
void PushText(lua_State* L, const std::string& s) {
    if (s.find('\0') == std::string::npos && lua_stringtonumber(L, s.c_str()) != 0)
        return;
    lua_pushlstring(L, s.data(), s.size());
}

void PushEntries(lua_State* L, const std::string& line) {
    if (line == "!") {
        lua_pushstring(L, "not a table");
        return;
    }
    lua_newtable(L);
    (void)FuzzLua::SetEntries(L, line, &PushText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Lua::LuaState* state = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return new Lua::LuaState();
    }();
    const std::vector<std::string> lines = FuzzLua::Lines(std::string(reinterpret_cast<const char*>(data), size), 3);
    lua_State* L = state->L();
    lua_newtable(L);
    PushEntries(L, lines[0]);
    lua_setfield(L, -2, "UIModuleEnum");
    PushEntries(L, lines[1]);
    lua_setfield(L, -2, "UIComponetEnum");
    PushText(L, lines[2]);
    lua_setfield(L, -2, "MAX_MODULE_SAVE_COUNT");
    Lua::LuaTable uiEnum(Lua::LuaRef::FromTop(L));
    (void)UIManagerBinding::ReadEnums(uiEnum);
    return 0;
}
