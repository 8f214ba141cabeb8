// LuaInjector.Inject: entries (keys with "#" indices and "." names, live and destroyed
// values) from the input, into a target table whose metamethods may raise, index
// missing tables, or destroy the injector and its values in the middle of the call.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/Lua/LuaInjector.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"

namespace {

// Draws a list of injections from the input, puts them on an injector component, runs one of the
// target scripts and injects into the table it defines. Bytes are used in a fixed order: the entry
// count, then a key and a liveness byte per entry, then the target. An exhausted input yields 0,
// so an empty one injects nothing into the first target.
struct Input {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t Byte() {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
};

// No target defines u, and m exists only in the last one, so some indexed keys meet a missing
// table whichever target is drawn.
const char* const kKeys[] = {"a",   "b",   "t#1",  "t#3", "t#0", "t#-1", "t#x", "t#99999999999",
                             "u#2", "a.b", "t.#1", "#1",  "t#",  "",     "m#1", "d"};

// Metatables the target (or its nested table) may carry.
const char* const kTargets[] = {
    "target = { t = {} }",
    "target = setmetatable({ t = {} }, { __newindex = function(t, k, v) error('refused ' .. tostring(k)) end })",
    ("target = setmetatable({}, { __newindex = function(t, k, v) Engine.Object.DestroyImmediate(injector) "
     "rawset(t, k, v) end })"),
    "target = { t = setmetatable({}, { __newindex = function(t, k, v) Engine.Object.DestroyImmediate(owner) end }) }",
    "target = setmetatable({ t = {} }, { __index = function(t, k) collectgarbage() return nil end })",
    "target = { m = setmetatable({}, { __newindex = function(t, k, v) Engine.Object.Destroy(v) end }) }",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    Input in{data, size};
    Engine::Runtime::Reset();
    {
        Lua::LuaState state;
        Lua::LuaEngineBinding::Bind(state);
        Engine::GameObject* owner = Engine::GameObject::Create("injector");
        auto* injector = owner->AddComponent<LuaInjector>();
        const int entries = in.Byte() % 12;
        for (int i = 0; i < entries; ++i) {
            LuaInjector::Injection e;
            e.key = kKeys[in.Byte() % (sizeof kKeys / sizeof *kKeys)];
            Engine::GameObject* value = Engine::GameObject::Create("value " + std::to_string(i));
            // A byte divisible by 4 destroys the object at once and the entry keeps its default
            // value; with other bytes the entry holds the live object.
            if (in.Byte() % 4 == 0)
                Engine::Object::DestroyImmediate(value);
            else
                e.value = value;
            injector->injections.push_back(e);
        }
        // Both globals must be set before Inject runs, since the metamethods look up injector and
        // owner by name when they fire.
        state.SetGlobal("injector", static_cast<Engine::Object*>(injector));
        state.SetGlobal("owner", static_cast<Engine::Object*>(owner));
        try {
            state.DoString(kTargets[in.Byte() % (sizeof kTargets / sizeof *kTargets)]);
            auto target = state.GetTable("target", false);
            if (target)
                injector->Inject(*target);
        } catch (const std::exception&) {
        }
        // Runs after a caught error too, so the globals let go of the engine objects and the
        // target while the state is still open.
        state.DoString("injector, owner, target = nil, nil, nil");
    }
    // The block above has already destroyed the Lua state, so no script outlives the objects
    // cleared here.
    Engine::Runtime::Reset();
    quiet.Clear();
    return 0;
}
