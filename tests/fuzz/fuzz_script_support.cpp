// The script support API's reads of script tables: the input is cut into entries
// "key=value;" (a key of digits is an integer key, a value "{" a nested table), laid
// into a Lua table, and every typed read of LuaOpreate is run on every key, with
// both key forms. Logged failures are expected; a crash or a sanitizer report is a
// finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Lua/LuaOpreate.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaState.h"
#include "tests/fuzz/LuaEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Lua::LuaState* state = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return new Lua::LuaState();
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    lua_State* L = state->L();
    lua_newtable(L);
    const std::vector<std::string> keys = FuzzLua::SetEntries(
        L, text, [](lua_State* S, const std::string& value) { lua_pushlstring(S, value.data(), value.size()); });
    Lua::LuaTable table(Lua::LuaRef::FromTop(L));
    LuaOpreate::EnumMembers members{{"A", 1}, {"B", 2}};
    for (const std::string& k : keys) {
        std::int64_t n = static_cast<std::int64_t>(k.size());
        (void)LuaOpreate::getInt(table, k);
        (void)LuaOpreate::getInt(table, n);
        (void)LuaOpreate::getFloat(table, k);
        (void)LuaOpreate::getFloat(table, n);
        (void)LuaOpreate::getBool(table, k);
        (void)LuaOpreate::getBool(table, n);
        (void)LuaOpreate::getString(table, k);
        (void)LuaOpreate::getString(table, n);
        (void)LuaOpreate::getTable(table, k);
        (void)LuaOpreate::getObject(table, n);
        try {
            (void)LuaOpreate::getEnum(table, k);
            (void)LuaOpreate::getEnumByString(table, k, members);
        } catch (const LuaOpreate::EnumParseError&) {
        }
    }
    return 0;
}
