// The UI manager's reads of a module table and its calls into it: the input's first
// line is the entries "key=value;" of the table every module file returns ("IsEnabled",
// "SelfEnum", "gameObject", "OnShow", ...), the second those of its "INIT_DATA" (a key
// of digits is an integer key; a value that reads as a Lua number is one, "{" a nested
// table, "fn" a function that re-enters the manager, "err" one that fails, "mt" a
// table whose every read fails), the third a run of operations on the modules "A",
// "B", "C" (see Step). A crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "tests/fuzz/LuaEntries.h"
#include "ui/UIManager.h"
#include "ui/lua/LuaUIModuleTable.h"
#include "ui/lua/UIManagerBinding.h"

namespace {

Lua::LuaState* state = nullptr;

void PushValue(lua_State* L, const std::string& s) {
    if (s == "fn") {
        luaL_dostring(L, "return function() local ui = UIManager.Instance ui:hideAllShowUI() ui:showUI('B') "
                         "ui:destroyUI('A') ui:backward() end");
        return;
    }
    if (s == "err") {
        luaL_dostring(L, "return function() error('fails') end");
        return;
    }
    if (s == "mt") {
        luaL_dostring(L, "return setmetatable({}, {__index = function() error('no') end})");
        return;
    }
    if (s.find('\0') == std::string::npos && lua_stringtonumber(L, s.c_str()) != 0)
        return;
    lua_pushlstring(L, s.data(), s.size());
}

void Step(UIManager& ui, char op, char arg) {
    const std::string name(1, static_cast<char>('A' + static_cast<unsigned char>(arg) % 3));
    switch (op) {
    case 's':
        ui.showUI(name);
        break;
    case 'h':
        ui.hideUI(name);
        break;
    case 'd':
        ui.destroyUI(name);
        break;
    case 'g':
        ui.getInUI(name, nullptr);
        break;
    case 'a':
        ui.hideAllShowUI();
        break;
    case 'r':
        ui.resumeLastHideUI();
        break;
    case 'k':
        ui.addKeepShowUI(name);
        break;
    case 'b':
        ui.backward();
        break;
    case 't':
        ui.backwardTo(name);
        break;
    case 'u':
        ui.Update();
        break;
    case 'm':
        ui.MaxModuleSaveCount = static_cast<unsigned char>(arg) % 4;
        break;
    case 'x':
        ui.destroyAllUI(nullptr);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!state) {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        state = new Lua::LuaState();
        UIManagerBinding::Bind(*state);
    }
    const std::vector<std::string> lines = FuzzLua::Lines(std::string(reinterpret_cast<const char*>(data), size), 3);
    lua_State* L = state->L();
    lua_newtable(L);
    (void)FuzzLua::SetEntries(L, lines[0], &PushValue);
    lua_newtable(L);
    (void)FuzzLua::SetEntries(L, lines[1], &PushValue);
    lua_setfield(L, -2, "INIT_DATA");
    const Lua::LuaTable module(Lua::LuaRef::FromTop(L));

    UIManager& ui = UIManager::Instance();
    ui.Reset();
    UIManager::ReadUIEnum = nullptr;
    UIManager::LoadLuaFile = [&module](const std::string& name) {
        return std::make_shared<LuaUIModuleTable>(module, name);
    };
    ui.Init();
    for (size_t i = 0; i + 1 < lines[2].size() && i < 64; i += 2)
        Step(ui, lines[2][i], lines[2][i + 1]);
    ui.Reset();
    UIManager::LoadLuaFile = nullptr;
    lua_settop(L, 0);
    Engine::Runtime::Reset(); // the teardowns' pending collections and their host object

    return 0;
}
