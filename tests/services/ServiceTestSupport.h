#pragma once

// The service tests' fixture: a registry whose script host runs Main.lua with the
// services' bindings, and a script trace: every function the test defines through
// Record appends "<name>(<args>)" to `trace`, arguments joined by ",".

#include <string>

#include "core/Lua/LuaBinderCustom.h"
#include "platform/lua/LuaState.h"
#include "services/lua/SignInBinding.h"
#include "tests/core/ScriptHostTestSupport.h"

namespace ServiceTest {

// Lua: trace = ''; Record(path) defines the function at the dotted path.
constexpr const char* kRecorder = R"(
trace = ''
local function text(v)
  if type(v) == 'table' then
    local parts = {}
    for i = 1, #v do parts[#parts + 1] = tostring(v[i]) end
    return '{' .. table.concat(parts, ' ') .. '}'
  end
  return tostring(v)
end
function Record(path)
  local t = _G
  local names = {}
  for n in string.gmatch(path, '[^%.]+') do names[#names + 1] = n end
  for i = 1, #names - 1 do
    t[names[i]] = t[names[i]] or {}
    t = t[names[i]]
  end
  t[names[#names]] = function(...)
    local args = table.pack(...)
    local parts = {}
    for i = 1, args.n do parts[#parts + 1] = text(args[i]) end
    trace = trace .. names[#names] .. '(' .. table.concat(parts, ',') .. ');'
  end
end
)";

class Services : public CoreTest::ScriptHost {
protected:
    void SetUp() override {
        ScriptHost::SetUp();
        WriteScript("Main.lua", kRecorder);
        LuaBinderCustom::AddBinder(&SignInBinding::Bind);
    }
    Lua::LuaState& Start() {
        Lua::LuaState& s = StartHost();
        return s;
    }
    void Run(const std::string& code) { host->LuaState->DoString(code); }
    // The trace so far, emptied.
    std::string TakeTrace() {
        std::string t = Trace();
        host->LuaState->DoString("trace = ''");
        return t;
    }
};

} // namespace ServiceTest
