// The script interface: every bound class, static member, method and property, called
// from generated scripts with wrong types, nil, huge numbers, NaN, objects of other
// classes, destroyed objects and callbacks that destroy objects or collect garbage in
// the middle of a call. Script errors are expected; a crash or a sanitizer report is a
// finding. The members are read from the state's class registry, so a newly bound one
// is fuzzed without touching this file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Lua/LuaBinderCustom.h"
#include "match/lua/ScriptBindings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/detail/ClassInfo.h"
#include "services/lua/AdsBinding.h"
#include "services/lua/ConsentBinding.h"

namespace {

struct Member {
    std::string path; // dotted path of the class table
    std::string name;
    enum Kind { Static, Method, Property, StaticProperty } kind;
};

// Values a generated call passes, by index (the pool holds what calls returned).
const char* const kPrelude = R"(
pool = {}
local function destroyAll()
  for _, o in pairs(pool) do pcall(Engine.Object.DestroyImmediate, o) end
  collectgarbage()
end
vals = { nil, true, false, 0, -1, 1, 3, 15, 16, 17, 31, 2^31, 2^53, -2^63, math.huge, -math.huge, 0/0,
         1e-45, 1e38, -1e-30, "", "x", "Cue", {}, {1, 2, 3}, {x = 1, y = 2, z = 3}, {x = 0/0, y = 1e38},
         function() end, destroyAll, function() collectgarbage() end, function() error("callback refused") end }
function path(p)
  local t = _G
  for part in p:gmatch("[^.]+") do t = t and rawget(t, part) end
  return t
end
function keep(...)
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    if type(v) == "userdata" then pool[#pool % 16 + 1] = v end
  end
end
function pick(i)
  if i % 3 == 0 and #pool > 0 then return pool[i % #pool + 1] end
  return vals[i % #vals + 1]
end
)";

struct Input {
    const std::uint8_t* p;
    std::size_t n;
    int Byte() {
        if (!n)
            return -1;
        --n;
        return *p++;
    }
};

std::string Args(Input& in, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? ", pick(" : "pick(") + std::to_string(in.Byte() & 0xff) + ")";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Preferences and logs a call may save go to a folder of our own.
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("voru-fuzz-api-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    ::setenv("VORU_DATA_DIR", dir.c_str(), 1);
    Voru::Game::RegisterScriptBindings();
    LuaBinderCustom::AddBinder(&AdsBinding::Bind);
    LuaBinderCustom::AddBinder(&ConsentBinding::Bind);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    Input in{data, size};
    Engine::Runtime::Reset();
    {
        Lua::LuaState state;
        LuaBinderCustom::BindBase(state);
        LuaBinderCustom::Bind(state);
        std::vector<Member> members;
        for (const auto& [id, cls] : state.Data().classes) {
            for (const auto& [name, f] : cls->functions)
                members.push_back({cls->name, name, Member::Static});
            for (const auto& [name, f] : cls->functions)
                members.push_back({cls->name, name, Member::Method});
            for (const auto& [name, p] : cls->properties)
                members.push_back({cls->name, name, Member::Property});
            for (const auto& [name, p] : cls->staticProperties)
                members.push_back({cls->name, name, Member::StaticProperty});
        }
        state.DoString(kPrelude);
        for (int step = 0; step < 24 && in.n >= 2 && !members.empty(); ++step) {
            const int a = in.Byte(), b = in.Byte();
            const Member& m = members[static_cast<std::size_t>(a << 8 | b) % members.size()];
            const std::string cls = "path('" + m.path + "')";
            const std::string name = "'" + m.name + "'";
            const int argc = in.Byte() % 5;
            const int write = in.Byte() % 2;
            const int target = in.Byte() & 0xff;
            std::string code;
            switch (m.kind) {
            case Member::Static:
                code = "keep(" + cls + "[" + name + "](" + Args(in, argc) + "))";
                break;
            case Member::Method:
                code = "local o = pick(" + std::to_string(target) + ") keep(o[" + name + "](o" +
                       (argc ? ", " + Args(in, argc) : "") + "))";
                break;
            case Member::Property:
                code = write ? "pick(" + std::to_string(target) + ")[" + name + "] = " + Args(in, 1)
                             : "keep(pick(" + std::to_string(target) + ")[" + name + "])";
                break;
            case Member::StaticProperty:
                code = write ? cls + "[" + name + "] = " + Args(in, 1) : "keep(" + cls + "[" + name + "])";
                break;
            }
            if (in.Byte() % 8 == 0)
                code += " collectgarbage()";
            try {
                state.DoString(code);
            } catch (const std::exception&) {
            }
        }
        // What the calls handed back runs as the next frames would, while the script
        // state lives: the reset drops actions it finds, and a task they would have
        // completed keeps its awaiting frame for ever.
        Engine::Workers::WaitIdle();
        for (int frame = 0; frame < 4 && Engine::Workers::PendingHandBacks() > 0; ++frame) {
            try {
                Engine::detail::RunHandBacks();
            } catch (const std::exception&) {
            }
        }
    }
    Engine::Runtime::Reset();
    quiet.Clear();
    return 0;
}
