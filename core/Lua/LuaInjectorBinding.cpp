/*
 * Exposes LuaInjector to scripts as a Component subclass; a lambda adapts GetObject from
 * std::string to its string_view parameter.
 */
#include "core/Lua/LuaInjectorBinding.h"

#include "core/Lua/LuaInjector.h"
#include "platform/lua/LuaClass.h"

void LuaInjectorBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<LuaInjector>(state, "LuaInjector")
        .Base<Engine::Component>()
        .Method("Inject", &LuaInjector::Inject)
        .Method("GetObject", [](const LuaInjector& self, const std::string& name) { return self.GetObject(name); });
}
