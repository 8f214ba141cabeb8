// The networking script calls that take tables and values from scripts
// (`NetClientManager.TestSpeed`, `CreateConnection`, `ClientOptionFactory.GetOption`,
// `NetworkHelper`, through the binding): the input's lines are the host, port and type
// lists in the harnesses' table form, then one value for the connect type, the ids and
// the address text. A bad list is refused whole with a script error. Every host text is
// replaced by 127.0.0.1 before the call (its type stays), so a race or a connect reaches
// only this machine; both are stopped again at once, and a few frames let what they
// started end.

#include <cstddef>
#include <cstdint>
#include <string>

#include <lua.hpp>

#include "net/NetClientManager.h"
#include "net/lua/NetBinding.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaState.h"
#include "tests/fuzz/LuaEntries.h"

namespace {

void PushValue(lua_State* L, const std::string& value) {
    char* end = nullptr;
    const long long n = std::strtoll(value.c_str(), &end, 10);
    if (!value.empty() && end && *end == '\0')
        lua_pushinteger(L, n);
    else
        lua_pushlstring(L, value.data(), value.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    quiet.Clear();
    static Lua::LuaState* state = [] {
        auto* s = new Lua::LuaState();
        NetBinding::Bind(*s);
        return s;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = FuzzLua::Lines(text, 4);
    lua_State* L = state->L();
    for (int i = 0; i < 3; ++i) {
        lua_newtable(L);
        FuzzLua::SetEntries(L, lines[static_cast<std::size_t>(i)], PushValue);
        lua_setglobal(L, i == 0 ? "hosts" : i == 1 ? "ports" : "types");
    }
    PushValue(L, lines[3]);
    lua_setglobal(L, "value");
    state->DoString("for k, v in pairs(hosts) do if type(v) == 'string' then hosts[k] = '127.0.0.1' end end");
    for (const char* code : {
             "NetClientManager.TestSpeed(hosts, ports, types, 'f')",
             "NetClientManager.CreateConnection(value, '127.0.0.1', 1, nil, nil, nil, nil, value, value)",
             "Velmo.Networking.ClientOptionFactory.GetOption(value, 1, 2, true)",
             "NetworkHelper.IsHostIsAnIPAddress(value)",
         }) {
        try {
            state->DoString(code);
        } catch (const std::exception&) {
        }
    }
    NetClientManager::Reset();
    // The closed links' pending connects end (false) once the socket context runs.
    for (int i = 0; i < 3; ++i)
        Engine::Runtime::RunFrame(0.02f);
    return 0;
}
